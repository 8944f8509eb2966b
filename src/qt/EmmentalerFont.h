// The Emmentaler music font, loaded from its OpenType file and addressed by
// glyph name. Glyph indexes are generated per font version, so names are
// looked up in the font's own CFF charset at load time, never hard-coded.
#pragma once

#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <optional>

class EmmentalerFont {
public:
    // Glyph outlines come out at this many pixels per em. One em is the staff
    // height, so a staff space is 60 pixels: the glyph grid of the atlas, where
    // 30 pixels make one step unit.
    static constexpr double kPixelsPerEm = 240.0;

    // Looks for the font in the usual installation places; `path` overrides.
    explicit EmmentalerFont(const QString& path = QString());

    bool IsLoaded() const { return loaded_; }
    // The file in use, or the places searched when none was found.
    const QString& Source() const { return source_; }
    // Why the font could not be used; empty when it is loaded.
    const QString& Problem() const { return problem_; }

    // The outline of a glyph in pixels (y downward, origin at the glyph's
    // origin), or nothing when the font or the glyph is missing.
    std::optional<QPainterPath> Glyph(const QString& name) const;
    // The glyph index of a name; 0 (".notdef") when missing.
    quint32 GlyphIndex(const QString& name) const;
    int NamedGlyphCount() const { return static_cast<int>(indexByName_.size()); }

    // The default font of the process: searched for once, on first use.
    static const EmmentalerFont& Default();
    // Candidate files: /usr/share/lilypond/<version>/fonts/otf/emmentaler-20.otf
    // for every installed version, newest first.
    static QStringList CandidatePaths();

private:
    bool Load(const QString& path);

    bool loaded_ = false;
    QString source_;
    QString problem_;
    QRawFont raw_;
    QHash<QString, quint32> indexByName_;
};

// Reads the glyph names of a CFF table (the charset's custom names; names
// from the standard string list are skipped). Exposed for tests.
QHash<QString, quint32> ReadCffGlyphNames(const QByteArray& cff);
