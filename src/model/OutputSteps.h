// The file-level steps OutputFile is made of: temporary files, copies of the
// old content kept while a file is rewritten in place, putting such a copy
// back, removing what dead writers left, and carrying extended attributes
// over to a replacement.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace output_steps {

// The folder part of a path ("." for a bare name) and the name part.
std::string DirectoryOf(const std::string& path);
std::string NameOf(const std::string& path);

// Makes "DIRECTORY/NAME~ruvenk-PID-XXXXXX"; its descriptor (close-on-exec),
// or -1 with errno set. `made` receives the path.
int MakeTemporary(const std::string& directory, const std::string& name, std::string& made);
// An anonymous file in memory, for outputs with no folder to hold a
// temporary file; -1 with errno set.
int MakeMemoryFile();
// The folder for temporary files that cannot be beside their target.
std::string SpareFolder();

// Copies all of `from` to `to`, both from their start; false with errno set.
bool CopyAll(int from, int to);
// Syncs a folder so that a rename or removal in it lasts; false with errno set.
bool SyncFolder(const std::string& directory);

// Saves the content of the open file `target` (device `dev`, inode `ino`,
// name `name`) to a backup in `directory`, synced and complete before it gets
// its final name "NAME~ruvenk-old-DEV-INO-PID-XXXXXX". An empty directory
// keeps it in memory (it then cannot outlive the program). Returns the
// backup's descriptor, or -1 with errno set; `made` receives its path.
int SaveBackup(int target, const std::string& directory, const std::string& name, dev_t dev,
               ino_t ino, std::string& made);
// Puts the backup's content back into the target: written, cut to its
// length and synced. False with errno set.
bool PutBack(int backup, int target);

// Whether "PID-XXXXXX" names a writer that has ended.
bool WriterGone(std::string_view pidAndSuffix);
// Removes our temporary files in `directory` whose writers have ended: a
// write killed before its end leaves one behind.
void RemoveStaleTemporaries(const std::string& directory);

// Copies the extended attributes (ACLs among them) of one open file to
// another, as far as the file system and the user's rights allow.
void CopyExtendedAttributes(int from, int to);

}  // namespace output_steps
