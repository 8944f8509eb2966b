// Reading back what the PDF writer wrote, for the tests: objects by number
// (those of object streams unpacked), streams inflated.
#pragma once

#include <zlib.h>

#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Inflates a Flate stream.
inline std::string Inflate(const std::string& packed) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::runtime_error("inflateInit");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    char buffer[65536];
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END) throw std::runtime_error("bad Flate stream");
    return out;
}

struct PdfObject {
    std::size_t offset = 0;  // in the file; for an object of an object stream, its index there
    int inStream = 0;        // the number of the object stream holding it, 0 for none
    std::string dictionary;  // up to "stream" or "endobj"
    std::string stream;      // inflated when the dictionary says so
};

// The objects of object stream `holder`, by number.
inline std::map<int, PdfObject> UnpackObjectStream(int holder, const PdfObject& stream) {
    std::smatch m;
    static const std::regex counts(R"(/N (\d+)/First (\d+))");
    if (!std::regex_search(stream.dictionary, m, counts))
        throw std::runtime_error("no /N or /First");
    const int n = std::stoi(m[1].str());
    const std::size_t first = std::stoul(m[2].str());
    std::vector<std::pair<int, std::size_t>> index;
    std::size_t at = 0;
    for (int k = 0; k < n; ++k) {
        std::size_t used = 0;
        const int id = std::stoi(stream.stream.substr(at), &used);
        at += used;
        const std::size_t offset = std::stoul(stream.stream.substr(at), &used);
        at += used;
        index.emplace_back(id, first + offset);
    }
    std::map<int, PdfObject> objects;
    for (std::size_t k = 0; k < index.size(); ++k) {
        const std::size_t end = k + 1 < index.size() ? index[k + 1].second : stream.stream.size();
        PdfObject object;
        object.offset = k;
        object.inStream = holder;
        object.dictionary = stream.stream.substr(index[k].second, end - index[k].second);
        objects[index[k].first] = std::move(object);
    }
    return objects;
}

// Every object of the file by number: each "N 0 obj", and the objects its
// object streams hold.
inline std::map<int, PdfObject> ReadObjects(const std::string& file) {
    std::map<int, PdfObject> objects;
    static const std::regex head(R"((^|\n)(\d+) 0 obj\n)");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), head);
         it != std::sregex_iterator(); ++it) {
        PdfObject object;
        object.offset = static_cast<std::size_t>(it->position(2));
        const std::size_t start = static_cast<std::size_t>(it->position(0) + it->length(0));
        const std::size_t end = file.find("\nendobj", start);
        const std::size_t stream = file.find(">>stream\n", start);
        if (stream != std::string::npos && stream < end) {
            object.dictionary = file.substr(start, stream + 2 - start);
            const std::smatch length = [&] {
                std::smatch m;
                static const std::regex lengthEntry(R"(/Length (\d+))");
                std::regex_search(object.dictionary, m, lengthEntry);
                return m;
            }();
            const std::size_t bytes = std::stoul(length[1].str());
            object.stream = file.substr(stream + 9, bytes);
            if (object.dictionary.find("/FlateDecode") != std::string::npos)
                object.stream = Inflate(object.stream);
        } else {
            object.dictionary = file.substr(start, end - start);
        }
        objects[std::stoi((*it)[2].str())] = std::move(object);
    }
    std::map<int, PdfObject> unpacked;
    for (const auto& [id, object] : objects)
        if (object.dictionary.find("/Type/ObjStm") != std::string::npos)
            unpacked.merge(UnpackObjectStream(id, object));
    objects.merge(unpacked);
    return objects;
}

inline int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
