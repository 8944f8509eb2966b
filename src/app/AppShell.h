// Start-up of the application: the settings key, the main window, and the
// command line run the framework's way: no argument opens an empty score,
// file names open those files, the print switch prints a file and quits.
#pragma once

#include <QString>
#include <QStringList>

struct StartOptions {
    QStringList files;
    bool print = false;           // "/p FILE", "/pt FILE ..." or "--print FILE"
    QString printOutput;          // "--output FILE.pdf": print into a PDF file
    bool measureStartup = false;  // "--measure-startup": time to the first painted score
    bool partial = false;         // "--partial": print a score read with an error too
    QString error;                // a command line that cannot be run
};

StartOptions ParseCommandLine(const QStringList& arguments);

// The whole program; returns its exit code.
int RunApplication(int argc, char** argv);
