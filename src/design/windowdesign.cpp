#include "design/windowdesign.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace WindowDesign {

namespace {

constexpr QRgb clNavy = 0xff000080;
constexpr QRgb clBlue = 0xff0000ff;

const Font sansBold{Family::SansSerif, 13, true, 0};
const Font sansLarge{Family::SansSerif, 23, true, clNavy};
const Font serifRank{Family::Serif, 20, true, clBlue};
const Font serifSuffix{Family::Serif, 17, true, clBlue};
const Font serifPraise{Family::Serif, 23, true, clNavy};

using A = Anchors;

// Label1 and Label6, always empty, stay unnamed: a screen reader passes over them.
const Control table[] = {
    {"ScrollBox1", {8, 8, 785, 313}, nullptr, "", nullptr, A::AllSides, 1, true,
     "Карта города", "Карта Берестани с номерами пунктов маршрутов", nullptr},
    {"Image1", {-1522, 0, 4400, 2640}, nullptr, "", nullptr, A::LeftTop, 0, true,
     "Карта города Берестань", "Улицы, перекрёстки и здания с красными номерами пунктов", nullptr},
    {"Label1", {120, 368, 3, 16}, nullptr, "", nullptr, A::RightBottom, 0, true,
     nullptr, nullptr, nullptr},
    {"StringGrid1", {8, 416, 593, 25}, &sansBold, "", nullptr, A::RightBottom, 2, true,
     "Маршрут", "16 клеток для номеров пунктов маршрута, по порядку", "Переход - Enter  или Tab"},
    {"Label2", {8, 392, 517, 16}, nullptr,
     "Введите  последовательно  номера  маршрута,  начиная  с  первого  пункта:", nullptr, A::RightBottom, 0,
     true, "Указание", "Как вводить маршрут", "Переход Enter или Tab"},
    {"BitBtn2", {8, 448, 113, 25}, &sansBold, "Очистка", ":/glyphs/clear.bmp", A::RightBottom, 3,
     false, nullptr, "Удалить все числа маршрута", "Удалить  все числа"},
    {"BitBtn3", {8, 336, 97, 25}, &sansBold, "Задача", ":/glyphs/task.bmp", A::RightBottom, 4,
     true, nullptr, "Получить следующую задачу", nullptr},
    {"Label3", {120, 344, 5, 16}, &sansBold, "", nullptr, A::RightBottom, 0, true,
     "Текст задачи", "Путь, который нужно найти на карте", nullptr},
    {"Label4", {569, 400, 7, 25}, &sansLarge, "", nullptr, A::RightBottom, 0, false,
     "Попробуйте ещё раз", "Ответ неверен", nullptr},
    {"Label5", {632, 456, 5, 23}, &serifRank, "", nullptr, A::RightBottom, 0, true,
     "Звание", "Достигнутое звание", nullptr},
    {"Label6", {176, 480, 3, 16}, nullptr, "", nullptr, A::RightBottom, 0, true,
     nullptr, nullptr, nullptr},
    {"Label7", {584, 488, 185, 19}, &serifSuffix, "навигационной службы", nullptr, A::RightBottom, 0,
     false, "навигационной службы", "Продолжение звания", nullptr},
    {"Label8", {624, 400, 6, 25}, &serifPraise, "", nullptr, A::RightBottom, 0, false,
     "Отлично", "Ответ верен", nullptr},
    {"BitBtn1", {224, 448, 113, 25}, &sansBold, "Подсказка", ":/glyphs/hint.bmp", A::RightBottom, 5,
     false, nullptr, "Показать подсказку к задаче", nullptr},
    {"BitBtn4", {440, 448, 113, 25}, &sansBold, "Проверка", ":/glyphs/check.bmp", A::RightBottom, 6,
     false, nullptr, "Проверить введённый маршрут", nullptr},
};

} // namespace

const Font windowFont{Family::SansSerif, 13, false, 0};

std::span<const Control> controls()
{
    return table;
}

const Control &control(std::string_view name)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [name](const Control &c) { return name == c.name; });
    if (found == std::end(table))
        throw std::out_of_range("no control " + std::string(name) + " in the window's design");
    return *found;
}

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
