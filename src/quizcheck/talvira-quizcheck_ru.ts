<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>MapPicture</name>
    <message>
        <source>cannot read the map picture %1</source>
        <translation>не удаётся прочитать картинку карты %1</translation>
    </message>
</context>
<context>
    <name>PointMap</name>
    <message>
        <source>cannot read %1</source>
        <translation>не удаётся прочитать %1</translation>
    </message>
    <message>
        <source>%1:%2: not a line of the map&apos;s point list</source>
        <translation>%1:%2: это не строка списка пунктов карты</translation>
    </message>
</context>
<context>
    <name>QuizCheck</name>
    <message>
        <source>no task texts, hints or routes are loaded</source>
        <translation>не загружаются ни задачи, ни подсказки, ни маршруты</translation>
    </message>
    <message>
        <source>no hints or routes are loaded</source>
        <translation>не загружаются ни подсказки, ни маршруты</translation>
    </message>
    <message>
        <source>no routes are loaded: every expected route is sixteen zeros</source>
        <translation>не загружается ни один маршрут: каждый ответ — шестнадцать нулей</translation>
    </message>
    <message>
        <source>hint line %1 of task %2</source>
        <translation>строка подсказки %1 задачи %2</translation>
    </message>
    <message>
        <source>task %1 has no text</source>
        <translation>у задачи %1 нет текста</translation>
    </message>
    <message>
        <source>tasks %1 to %2 have no text</source>
        <translation>у задач с %1 по %2 нет текста</translation>
    </message>
    <message>
        <source>task %1 has no route</source>
        <translation>у задачи %1 нет маршрута</translation>
    </message>
    <message>
        <source>tasks %1 to %2 have no route</source>
        <translation>у задач с %1 по %2 нет маршрута</translation>
    </message>
    <message numerus="yes">
        <source> (%n more report(s) follow from this and are left out)</source>
        <translation>
            <numerusform> (и ещё %n сообщение, которое из этого следует, не показано)</numerusform>
            <numerusform> (и ещё %n сообщения, которые из этого следуют, не показаны)</numerusform>
            <numerusform> (и ещё %n сообщений, которые из этого следуют, не показаны)</numerusform>
        </translation>
    </message>
    <message>
        <source>the pupil sees &quot;п»ї&quot; before the text of task 1</source>
        <translation>ученик увидит &quot;п»ї&quot; перед текстом задачи 1</translation>
    </message>
    <message>
        <source>the pupil sees &quot;п»ї&quot; before hint line 1 of task 1</source>
        <translation>ученик увидит &quot;п»ї&quot; перед строкой подсказки 1 задачи 1</translation>
    </message>
    <message>
        <source>the first number reads as &quot;п»ї…&quot;, which is not a whole number: the program shows an error box and loads no route</source>
        <translation>первое число читается как &quot;п»ї…&quot;, а это не целое число: программа покажет окно с ошибкой и не загрузит ни одного маршрута</translation>
    </message>
    <message>
        <source>the file begins with an invisible UTF-8 mark (BOM, the bytes EF BB BF), which the program reads as text: %1</source>
        <translation>файл начинается с невидимой метки UTF-8 (BOM, байты EF BB BF), которую программа читает как текст: %1</translation>
    </message>
    <message>
        <source>the file is in UTF-8, not in Windows-1251: &quot;%1&quot; is shown as &quot;%2&quot;</source>
        <translation>файл в кодировке UTF-8, а не Windows-1251: &quot;%1&quot; будет показано как &quot;%2&quot;</translation>
    </message>
    <message numerus="yes">
        <source>%n line end(s) without CR (LF only) among the Windows line ends (CR LF): the program joins each of these lines with the next one, and every later line moves up</source>
        <translation>
            <numerusform>%n конец строки без CR (только LF) среди концов строк Windows (CR LF): программа соединяет такую строку со следующей, и все строки ниже сдвигаются вверх</numerusform>
            <numerusform>%n конца строк без CR (только LF) среди концов строк Windows (CR LF): программа соединяет каждую такую строку со следующей, и все строки ниже сдвигаются вверх</numerusform>
            <numerusform>%n концов строк без CR (только LF) среди концов строк Windows (CR LF): программа соединяет каждую такую строку со следующей, и все строки ниже сдвигаются вверх</numerusform>
        </translation>
    </message>
    <message>
        <source>the lines end in LF only, as on Linux, not in Windows line ends (CR LF): the program reads the whole file as one line</source>
        <translation>концы строк только LF, как в Linux, а не концы строк Windows (CR LF): программа прочтёт весь файл как одну строку</translation>
    </message>
    <message>
        <source>the text of task %1 in two, and every later task text moves one task on</source>
        <translation>текст задачи %1 на две части, и тексты всех следующих задач сдвигаются на одну задачу дальше</translation>
    </message>
    <message>
        <source>%1 in two, and every later hint line moves one line on</source>
        <translation>%1 на две части, и все следующие строки подсказок сдвигаются на одну строку дальше</translation>
    </message>
    <message>
        <source>a lone CR (a line end without LF) stands inside the line: the program splits %1</source>
        <translation>внутри строки стоит одиночный CR (конец строки без LF): программа разрежет %1</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) beyond the %1 the quiz holds are never shown</source>
        <translation>
            <numerusform>%n лишняя строка сверх %1 никогда не показывается</numerusform>
            <numerusform>%n лишние строки сверх %1 никогда не показываются</numerusform>
            <numerusform>%n лишних строк сверх %1 никогда не показываются</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>an end-of-file mark (Ctrl+Z, character 26) stands here: the program never reads the %n character(s) after it</source>
        <translation>
            <numerusform>здесь стоит знак конца файла (Ctrl+Z, знак 26): программа не читает %n знак после него</numerusform>
            <numerusform>здесь стоит знак конца файла (Ctrl+Z, знак 26): программа не читает %n знака после него</numerusform>
            <numerusform>здесь стоит знак конца файла (Ctrl+Z, знак 26): программа не читает %n знаков после него</numerusform>
        </translation>
    </message>
    <message>
        <source>a single &quot;&amp;&quot; at the end of %1 is not shown</source>
        <translation>одиночный знак &quot;&amp;&quot; в конце не показывается (%1)</translation>
    </message>
    <message>
        <source>a single &quot;&amp;&quot; is not shown in %1 and underlines the next character, %2</source>
        <translation>одиночный знак &quot;&amp;&quot; не показывается, а следующий знак, %2, подчёркивается (%1)</translation>
    </message>
    <message>
        <source>a blank</source>
        <translation>пробел</translation>
    </message>
    <message>
        <source>task %1 has no text: the pupil sees an empty task line</source>
        <translation>у задачи %1 нет текста: ученик увидит пустую строку задачи</translation>
    </message>
    <message>
        <source>the text of task %1</source>
        <translation>текст задачи %1</translation>
    </message>
    <message>
        <source>the text of task %1 does not fit into the task line of the window: on a screen of %2 dpi the pupil does not see its end (it is %3 pixels wide, the line shows %4)</source>
        <translation>текст задачи %1 не помещается в строку задачи в окне: на экране %2 dpi ученик не увидит его конец (ширина текста %3 точек, в строке помещается %4)</translation>
    </message>
    <message>
        <source>the file is empty: %1</source>
        <translation>файл пуст: %1</translation>
    </message>
    <message>
        <source>the file ends after line %1: %2</source>
        <translation>файл кончается после строки %1: %2</translation>
    </message>
    <message>
        <source>%1 is empty: the Hint shows an empty line there</source>
        <translation>%1 пустая: подсказка покажет здесь пустую строку</translation>
    </message>
    <message>
        <source>%1 (the Hint window)</source>
        <translation>%1 (окно подсказки)</translation>
    </message>
    <message>
        <source>the file is empty: every hint line is empty</source>
        <translation>файл пуст: все строки подсказок пустые</translation>
    </message>
    <message>
        <source>the file has %1 of the %2 hint lines (%3 for each task): from %4 on every hint line is empty, and where a line is missing further up, every later task shows hints that are one line off</source>
        <translation>в файле %1 из %2 строк подсказок (по %3 на задачу): %4 и все после неё пустые; если же строка пропущена где-то выше, подсказки всех следующих задач сдвинутся на строку</translation>
    </message>
    <message>
        <source>task %1, point %2: &quot;%3&quot; is %4 characters without a blank: the program reads its first %5 as one number and the rest, &quot;%6&quot;, as another, so every later point moves on</source>
        <translation>задача %1, пункт %2: слишком много знаков подряд без пробела (%4): &quot;%3&quot;; программа прочтёт первые %5 знака как одно число, а остальное, &quot;%6&quot;, как другое, и все следующие пункты сдвинутся</translation>
    </message>
    <message>
        <source>task %1, point %2: &quot;%3&quot; is not a whole number%4; the program shows &quot;%5&quot; in an error box and loads no later point</source>
        <translation>задача %1, пункт %2: &quot;%3&quot; — не целое число%4; программа покажет окно с ошибкой &quot;%5&quot; и не загрузит следующие пункты</translation>
    </message>
    <message>
        <source> (the program reads at most %1 characters as one number)</source>
        <translation> (программа читает как одно число не более %1 знаков)</translation>
    </message>
    <message>
        <source>the file ends after %1 of the %2 numbers: %3</source>
        <translation>файл кончается после %1-го из %2 чисел: %3</translation>
    </message>
    <message>
        <source>the file ends after %1 of the %2 numbers: points %3 to %4 of task %5 are 0</source>
        <translation>файл кончается после %1-го из %2 чисел: пункты с %3 по %4 задачи %5 — нули</translation>
    </message>
    <message>
        <source>the file ends after %1 of the %2 numbers: points %3 to %4 of task %5 are 0, and %6</source>
        <translation>файл кончается после %1-го из %2 чисел: пункты с %3 по %4 задачи %5 — нули, и %6</translation>
    </message>
    <message>
        <source>the text after the %1th number is never read</source>
        <translation>текст после %1-го числа программа не читает</translation>
    </message>
    <message>
        <source>the program reads 0 for the missing numbers at the end of the route of task %1</source>
        <translation>недостающие числа в конце маршрута задачи %1 программа считает нулями</translation>
    </message>
    <message>
        <source>the program fills the route of task %1 up with numbers from the next line, and every later route moves</source>
        <translation>программа дополнит маршрут задачи %1 числами из следующей строки, и все следующие маршруты сдвинутся</translation>
    </message>
    <message>
        <source>the program puts its last numbers into the route of task %1, and every later route moves</source>
        <translation>последние числа строки программа отнесёт к маршруту задачи %1, и все следующие маршруты сдвинутся</translation>
    </message>
    <message>
        <source>the program never reads the numbers after the %1th</source>
        <translation>числа после %1-го программа не читает</translation>
    </message>
    <message numerus="yes">
        <source>line %1 holds %n number(s); a route line holds %2, ending in zeros: %3</source>
        <translation>
            <numerusform>в строке %1 — %n число, а в строке маршрута должно быть %2 чисел (с нулями в конце): %3</numerusform>
            <numerusform>в строке %1 — %n числа, а в строке маршрута должно быть %2 чисел (с нулями в конце): %3</numerusform>
            <numerusform>в строке %1 — %n чисел, а в строке маршрута должно быть %2 чисел (с нулями в конце): %3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is below zero and cannot be typed into a route cell</source>
        <translation>%1 меньше нуля, такое число нельзя ввести в клетку маршрута</translation>
    </message>
    <message>
        <source>%1 comes after a 0 at point %2: the route has a gap</source>
        <translation>%1 стоит после нуля в пункте %2: в маршруте пропуск</translation>
    </message>
    <message>
        <source>task %1 has no route: all its %2 numbers are 0, so only an empty row is right</source>
        <translation>у задачи %1 нет маршрута: все её %2 чисел — нули, верным будет только пустой ряд клеток</translation>
    </message>
    <message>
        <source>point %1 is not on the map</source>
        <translation>пункта %1 нет на карте</translation>
    </message>
    <message>
        <source>no street joins %1 and %2 directly</source>
        <translation>пункты %1 и %2 не соединены одной улицей напрямую</translation>
    </message>
    <message>
        <source>task %1, point %2: %3</source>
        <translation>задача %1, пункт %2: %3</translation>
    </message>
    <message>
        <source>the program shows &quot;%1&quot; in an error box, and %2</source>
        <translation>программа покажет окно с ошибкой &quot;%1&quot;, и %2</translation>
    </message>
    <message>
        <source>another program holds the file open for writing (an editor that has not closed it?): %1</source>
        <translation>файл открыт для записи в другой программе (не закрыт редактор?): %1</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>файл не читается: %1</translation>
    </message>
    <message>
        <source>no such folder</source>
        <translation>такой папки нет</translation>
    </message>
    <message>
        <source>is a file, not a folder: give the folder that holds mapo, or mapo itself</source>
        <translation>это файл, а не папка: укажите папку, в которой лежит mapo, или саму mapo</translation>
    </message>
    <message>
        <source>is a file, not a folder: the program finds no quiz, every task text is empty and every route sixteen zeros</source>
        <translation>это файл, а не папка: программа не найдёт викторину, все задачи будут пустыми, а маршруты — из шестнадцати нулей</translation>
    </message>
    <message>
        <source>the folder is named &quot;mapo&quot; only in another letter case</source>
        <translation>папка называется &quot;mapo&quot;, но написана другими буквами (заглавными или строчными)</translation>
    </message>
    <message>
        <source>holds no folder &quot;mapo&quot;: the program started here finds no quiz, every task text is empty and every route sixteen zeros</source>
        <translation>здесь нет папки &quot;mapo&quot;: программа, запущенная здесь, не найдёт викторину, все задачи будут пустыми, а маршруты — из шестнадцати нулей</translation>
    </message>
    <message>
        <source>is a folder, not a file, so the program counts it as missing: %1</source>
        <translation>это папка, а не файл, и программа считает, что файла нет: %1</translation>
    </message>
    <message>
        <source>missing: %1</source>
        <translation>файла нет: %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>не удаётся прочитать %1</translation>
    </message>
    <message>
        <source>found only as &quot;%1&quot;, in another letter case</source>
        <translation>найден только как &quot;%1&quot;, другими буквами (заглавными или строчными)</translation>
    </message>
    <message>
        <source>Task %1: %2</source>
        <translation>Задача %1: %2</translation>
    </message>
    <message>
        <source>  hint %1 (cut at %2): %3</source>
        <translation>  подсказка %1 (обрезана до %2 знаков): %3</translation>
    </message>
    <message>
        <source>  hint %1: %2</source>
        <translation>  подсказка %1: %2</translation>
    </message>
    <message>
        <source>  route: %1</source>
        <translation>  маршрут: %1</translation>
    </message>
    <message>
        <source>No problems.</source>
        <translation>Проблем нет.</translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s):</source>
        <translation>
            <numerusform>%n проблема:</numerusform>
            <numerusform>%n проблемы:</numerusform>
            <numerusform>%n проблем:</numerusform>
        </translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; (U+%2) does not exist in Windows-1251, so the file cannot be converted: replace it and run again</source>
        <translation>знака &quot;%1&quot; (U+%2) нет в Windows-1251, поэтому файл нельзя перевести: замените этот знак и запустите ещё раз</translation>
    </message>
    <message>
        <source>%1 holds no folder &quot;mapo&quot;</source>
        <translation>в %1 нет папки &quot;mapo&quot;</translation>
    </message>
    <message>
        <source>cannot keep the original of %1 as %2</source>
        <translation>не удаётся сохранить прежний файл %1 как %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>converted from UTF-8 to Windows-1251</source>
        <translation>переведён из UTF-8 в Windows-1251</translation>
    </message>
    <message>
        <source>the UTF-8 mark (BOM) removed</source>
        <translation>убрана метка UTF-8 (BOM)</translation>
    </message>
    <message>
        <source>line ends changed to Windows line ends (CR LF)</source>
        <translation>концы строк заменены на концы строк Windows (CR LF)</translation>
    </message>
    <message>
        <source>%1: %2; the original is kept beside it as %3</source>
        <translation>%1: %2; прежний файл сохранён рядом как %3</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Ничего не изменено.</translation>
    </message>
    <message>
        <source>Nothing to fix: every file is in Windows-1251 with Windows line ends (CR LF).</source>
        <translation>Исправлять нечего: все файлы в Windows-1251 с концами строк Windows (CR LF).</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>не удаётся создать папку %1</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>не удаётся записать %1</translation>
    </message>
    <message>
        <source>Routes drawn on the map: %1 to %2</source>
        <translation>Маршруты нарисованы на карте: с %1 по %2</translation>
    </message>
    <message>
        <source>Reads a quiz folder as the program does and reports every problem with file, line and column.
Exit status: 0 when the quiz is clean, 1 when a problem was found, 2 when the checker could not do its work (the routes not checked on the map included).</source>
        <translation>Читает папку викторины так же, как программа, и сообщает о каждой проблеме с файлом, строкой и столбцом.
Код завершения: 0 — викторина в порядке, 1 — найдена проблема, 2 — проверка не выполнена полностью (в том числе когда маршруты не сверены с картой).</translation>
    </message>
    <message>
        <source>The map&apos;s point list map-points.txt (each point&apos;s number with its place and streets); the street graph map-graph.txt and the map picture map.jpg are read beside it. Without it the program&apos;s own list is used.</source>
        <translation>Список пунктов карты map-points.txt (номер каждого пункта, его место и улицы); граф улиц map-graph.txt и картинка карты map.jpg читаются из той же папки. Без этого параметра берётся список самой программы.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>Draws each task&apos;s route on the map into task01.png to task10.png in this folder.</source>
        <translation>Рисует маршрут каждой задачи на карте в файлы task01.png … task10.png в этой папке.</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>Before checking, rewrites files saved in UTF-8 or with Linux line ends (LF) in Windows-1251 with Windows line ends (CR LF), keeping each original beside it as NAME.orig.txt.</source>
        <translation>Перед проверкой переводит файлы, сохранённые в UTF-8 или с концами строк Linux (LF), в Windows-1251 с концами строк Windows (CR LF); прежний файл остаётся рядом как ИМЯ.orig.txt.</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ПАПКА</translation>
    </message>
    <message>
        <source>The folder holding mapo (where the program is started), or mapo itself.</source>
        <translation>Папка, в которой лежит mapo (где запускают программу), или сама mapo.</translation>
    </message>
    <message>
        <source>The routes were not checked on the map: the map&apos;s point list was not found (looked for %1); give it with --points FILE.</source>
        <translation>Маршруты не сверены с картой: список пунктов карты не найден (искали %1); укажите его параметром --points ФАЙЛ.</translation>
    </message>
    <message numerus="yes">
        <source>%1 is %n character(s) long: the program keeps the first %2, the pupil never sees the rest</source>
        <translation>
            <numerusform>%1: в ней %n знак, программа оставит первые %2, остального ученик не увидит</numerusform>
            <numerusform>%1: в ней %n знака, программа оставит первые %2, остального ученик не увидит</numerusform>
            <numerusform>%1: в ней %n знаков, программа оставит первые %2, остального ученик не увидит</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RouteDrawing</name>
    <message>
        <source>Task %1: %2</source>
        <translation>Задача %1: %2</translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation>(нет текста)</translation>
    </message>
    <message>
        <source>%1 (point %2)</source>
        <translation>%1 (пункт %2)</translation>
    </message>
    <message>
        <source>The route is empty</source>
        <translation>Маршрут пуст</translation>
    </message>
    <message>
        <source>Route: %1</source>
        <translation>Маршрут: %1</translation>
    </message>
    <message>
        <source>Not on the map: %1</source>
        <translation>Нет на карте: %1</translation>
    </message>
</context>
</TS>
