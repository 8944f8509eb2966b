#pragma once

#include <string>

#include "model/sFigur.h"

// A section marker: section name, metre, unit, metronome and usul.
class sHane : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_HANE;

    sHane();
    sHane(const sHane& other);

    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;
    // The same stack without the passage mark, for the section dialog's preview.
    void DrawPreview(const DrawContext& dc, Surface& surface) const;

    int UsulIndex() const { return usulIndex; }
    int Metre() const { return metre; }
    int Unit() const { return unit; }
    int Metronome() const { return metronome; }
    void SetUsulIndex(int v) { usulIndex = v; }
    void SetMetre(int v);
    void SetUnit(int v);
    void SetMetronome(int v) { metronome = v; }

    std::int32_t endsPassage = 0;
    std::string sectionName;
    std::string usulName;
    std::int32_t usulIndex = -1;
    std::int32_t metre = 0;      // beats per measure, 0 = not given
    std::int32_t unit = 0;       // note value of one beat, 0 = not given
    std::int32_t metronome = 0;  // 0 = not given

private:
    void UpdateAdvance();
};
