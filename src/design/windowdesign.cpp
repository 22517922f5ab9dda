#include "design/windowdesign.h"

namespace WindowDesign {

namespace {

constexpr QRgb clNavy = 0xff000080;
constexpr QRgb clBlue = 0xff0000ff;

const Font sansBold{Family::SansSerif, 13, true, 0};
const Font sansLarge{Family::SansSerif, 23, true, clNavy};
const Font serifRank{Family::Serif, 20, true, clBlue};
const Font serifSuffix{Family::Serif, 17, true, clBlue};
const Font serifPraise{Family::Serif, 23, true, clNavy};

} // namespace

const Font windowFont{Family::SansSerif, 13, false, 0};

const Control Label1{"Label1", {120, 368, 3, 16}, nullptr, true, "", nullptr};
const Control Label2{"Label2", {8, 392, 517, 16}, nullptr, true,
                     "Введите  последовательно  номера  маршрута,  начиная  с  первого  пункта:", nullptr};
const Control Label3{"Label3", {120, 344, 5, 16}, &sansBold, true, "", nullptr};
const Control Label4{"Label4", {569, 400, 7, 25}, &sansLarge, false, "", nullptr};
const Control Label5{"Label5", {632, 456, 5, 23}, &serifRank, true, "", nullptr};
const Control Label6{"Label6", {176, 480, 3, 16}, nullptr, true, "", nullptr};
const Control Label7{"Label7", {584, 488, 185, 19}, &serifSuffix, false, "навигационной службы", nullptr};
const Control Label8{"Label8", {624, 400, 6, 25}, &serifPraise, false, "", nullptr};

const Control StringGrid1{"StringGrid1", {8, 416, 593, 25}, &sansBold, true, "", nullptr};
const Control BitBtn2{"BitBtn2", {8, 448, 113, 25}, &sansBold, false, "Очистка", ":/glyphs/clear.bmp"};
const Control BitBtn3{"BitBtn3", {8, 336, 97, 25}, &sansBold, true, "Задача", ":/glyphs/task.bmp"};
const Control BitBtn1{"BitBtn1", {224, 448, 113, 25}, &sansBold, false, "Подсказка", ":/glyphs/hint.bmp"};
const Control BitBtn4{"BitBtn4", {440, 448, 113, 25}, &sansBold, false, "Проверка", ":/glyphs/check.bmp"};

// The families are asked for by their own names: asking for the design's names sends Qt through
// fontconfig's fallback search for every font. The regular sans is DejaVu Sans, whose height
// gives the design's text height of 16 at 120 dpi and whose widths come within 3 % of the
// design's; its bold is too wide for "Попробуйте ещё раз !" where the design puts it, so the bold
// sans is Liberation Sans Narrow. Liberation Serif has the widths of "Times New Roman".
QFont mappedFont(const Font &font, int pixels)
{
    QFont mapped;
    if (font.family == Family::Serif)
        mapped.setFamily(QStringLiteral("Liberation Serif"));
    else if (font.bold)
        mapped.setFamily(QStringLiteral("Liberation Sans Narrow"));
    else
        mapped.setFamily(QStringLiteral("DejaVu Sans"));
    mapped.setPixelSize(pixels);
    mapped.setBold(font.bold);
    return mapped;
}

} // namespace WindowDesign
