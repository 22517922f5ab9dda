<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>EditorWindow</name>
    <message>
        <source>Tasks</source>
        <translation>Задачи</translation>
    </message>
    <message>
        <source>Notice about the files</source>
        <translation>Замечание о файлах</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Замечания</translation>
    </message>
    <message>
        <source>Problems the checker finds</source>
        <translation>Что находит проверка</translation>
    </message>
    <message>
        <source>Folder for the quiz (its files go into mapo inside it)</source>
        <translation>Папка для викторины (её файлы лягут в папку mapo внутри)</translation>
    </message>
    <message>
        <source>Route: click the points on the map</source>
        <translation>Маршрут: щёлкайте пункты на карте</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Open quiz folder…</source>
        <translation>&amp;Открыть папку викторины…</translation>
    </message>
    <message>
        <source>Open quiz folder (the folder holding mapo)</source>
        <translation>Открыть папку викторины (папку, в которой лежит mapo)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Save &amp;in another folder…</source>
        <translation>Сохранить в &amp;другую папку…</translation>
    </message>
    <message>
        <source>&amp;Run the quiz</source>
        <translation>&amp;Запустить викторину</translation>
    </message>
    <message>
        <source>&amp;Print worksheets and answer key…</source>
        <translation>&amp;Печать листов заданий и ответов…</translation>
    </message>
    <message>
        <source>&amp;Export worksheets and answer key as PDF…</source>
        <translation>&amp;Экспорт листов заданий и ответов в PDF…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>Remove the &amp;last point of the route</source>
        <translation>Удалить &amp;последний пункт маршрута</translation>
    </message>
    <message>
        <source>&amp;Task</source>
        <translation>&amp;Задача</translation>
    </message>
    <message>
        <source>&amp;Previous task</source>
        <translation>&amp;Предыдущая задача</translation>
    </message>
    <message>
        <source>&amp;Next task</source>
        <translation>&amp;Следующая задача</translation>
    </message>
    <message>
        <source>Edit the task &amp;text</source>
        <translation>Править &amp;текст задачи</translation>
    </message>
    <message>
        <source>Edit the &amp;route list</source>
        <translation>Править список &amp;маршрута</translation>
    </message>
    <message>
        <source>Go to the p&amp;roblems</source>
        <translation>Перейти к &amp;замечаниям</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Fit the window</source>
        <translation>По &amp;размеру окна</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Крупнее</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Мельче</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Основная</translation>
    </message>
    <message>
        <source>new quiz</source>
        <translation>новая викторина</translation>
    </message>
    <message>
        <source>task %1: %2</source>
        <translation>задача %1: %2</translation>
    </message>
    <message>
        <source>hint line %1 of task %2: %3</source>
        <translation>строка подсказки %1 задачи %2: %3</translation>
    </message>
    <message>
        <source>Read with changes: %1. The files will be written in Windows-1251 with CR LF line ends.</source>
        <translation>Прочитано с изменениями: %1. При сохранении файлы будут записаны в кодировке Windows-1251 с концами строк CR LF.</translation>
    </message>
    <message>
        <source>Cannot open the quiz</source>
        <translation>Викторину не открыть</translation>
    </message>
    <message>
        <source>The quiz cannot be opened: %1.</source>
        <translation>Викторину нельзя открыть: %1.</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <source>The quiz has changes that are not saved. Save them?</source>
        <translation>В викторине есть несохранённые изменения. Сохранить их?</translation>
    </message>
    <message>
        <source>Cannot save</source>
        <translation>Сохранить нельзя</translation>
    </message>
    <message>
        <source>Windows-1251 cannot hold these characters; change them first: %1.</source>
        <translation>Этих символов нет в Windows-1251, сначала замените их: %1.</translation>
    </message>
    <message>
        <source>Replace the quiz?</source>
        <translation>Заменить викторину?</translation>
    </message>
    <message>
        <source>%1 already holds a quiz. Replace it with this one?</source>
        <translation>В %1 уже есть викторина. Заменить её этой?</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Не сохранено</translation>
    </message>
    <message>
        <source>The quiz was not saved, the old files are as they were: %1.</source>
        <translation>Викторина не сохранена, старые файлы остались как были: %1.</translation>
    </message>
    <message>
        <source>Saved in %1</source>
        <translation>Сохранено в %1</translation>
    </message>
    <message>
        <source>a new quiz</source>
        <translation>новую викторину</translation>
    </message>
    <message>
        <source>Recover unsaved changes?</source>
        <translation>Восстановить несохранённые изменения?</translation>
    </message>
    <message>
        <source>The editor ended without saving %1. A copy of the changes from %2 is kept. Restore it?</source>
        <translation>Редактор закрылся, не сохранив %1. Есть копия изменений от %2. Восстановить её?</translation>
    </message>
    <message>
        <source>Restore the unsaved changes</source>
        <translation>Восстановить несохранённые изменения</translation>
    </message>
    <message>
        <source>Cannot run the quiz</source>
        <translation>Викторину не запустить</translation>
    </message>
    <message>
        <source>The quiz program talvira was not found or did not start.</source>
        <translation>Программа викторины talvira не найдена или не запустилась.</translation>
    </message>
    <message>
        <source>The quiz runs in %1</source>
        <translation>Викторина запущена в %1</translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation>Записано: %1</translation>
    </message>
    <message>
        <source>Talvira quiz editor</source>
        <translation>Редактор викторин Тальвиры</translation>
    </message>
    <message>
        <source>Makes and changes the quizzes of Talvira by clicking the routes on the map.</source>
        <translation>Составляет и правит викторины Тальвиры: маршруты щёлкают на карте.</translation>
    </message>
    <message>
        <source>The quiz folder: the folder that holds mapo.</source>
        <translation>Папка викторины: папка, в которой лежит mapo.</translation>
    </message>
    <message>
        <source>Write the worksheets and the answer key of the quiz to a PDF file and end.</source>
        <translation>Записать листы заданий и ответы викторины в файл PDF и закончить.</translation>
    </message>
    <message>
        <source>Remove the selected route &amp;point</source>
        <translation>Удалить выбранный &amp;пункт маршрута</translation>
    </message>
    <message>
        <source>Move the route point &amp;up</source>
        <translation>Пункт маршрута &amp;выше</translation>
    </message>
    <message>
        <source>Move the route point &amp;down</source>
        <translation>Пункт маршрута &amp;ниже</translation>
    </message>
    <message>
        <source>&amp;Change the number of the route point…</source>
        <translation>&amp;Изменить номер пункта маршрута…</translation>
    </message>
    <message>
        <source>&amp;Add a route point by its number…</source>
        <translation>&amp;Добавить пункт маршрута по номеру…</translation>
    </message>
    <message>
        <source>C&amp;lear the route</source>
        <translation>&amp;Очистить маршрут</translation>
    </message>
    <message>
        <source>Show the &amp;hint as the pupil sees it</source>
        <translation>Показать &amp;подсказку так, как её увидит ученик</translation>
    </message>
    <message>
        <source>Task and route</source>
        <translation>Задача и маршрут</translation>
    </message>
    <message>
        <source>&amp;Map (arrow keys walk the streets, Enter adds the point)</source>
        <translation>&amp;Карта (стрелки ведут по улицам, Enter добавляет пункт)</translation>
    </message>
    <message>
        <source>&amp;New quiz</source>
        <translation>&amp;Новая викторина</translation>
    </message>
    <message>
        <source>&amp;Blank quiz</source>
        <translation>&amp;Пустая викторина</translation>
    </message>
    <message>
        <source>Copy of the &amp;bundled quiz</source>
        <translation>Копия &amp;встроенной викторины</translation>
    </message>
    <message>
        <source>Open recen&amp;t quiz</source>
        <translation>Открыть нед&amp;авнюю викторину</translation>
    </message>
    <message>
        <source>&amp;%1 %2 (%3)</source>
        <translation>&amp;%1 %2 (%3)</translation>
    </message>
    <message>
        <source>No quiz opened yet</source>
        <translation>Викторины ещё не открывались</translation>
    </message>
    <message>
        <source>Find a place</source>
        <translation>Найти место</translation>
    </message>
    <message>
        <source>&amp;Find a place…</source>
        <translation>&amp;Найти место…</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>FindingsModel</name>
    <message>
        <source>Task %1, text</source>
        <translation>Задача %1, текст</translation>
    </message>
    <message>
        <source>Task %1, hint line %2</source>
        <translation>Задача %1, строка подсказки %2</translation>
    </message>
    <message>
        <source>Task %1, route point %2</source>
        <translation>Задача %1, пункт маршрута %2</translation>
    </message>
    <message>
        <source>Task %1, route</source>
        <translation>Задача %1, маршрут</translation>
    </message>
    <message>
        <source>%1: characters Windows-1251 cannot hold, which must go before saving: %2</source>
        <translation>%1: символы, которых нет в Windows-1251; их нужно убрать до сохранения: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No problems: the quiz passes the checker.</source>
        <translation>Замечаний нет: викторина проходит проверку.</translation>
    </message>
</context>
<context>
    <name>MapWalk</name>
    <message>
        <source>%1 added: point %2 of the route</source>
        <translation>%1 добавлен: пункт %2 маршрута</translation>
    </message>
    <message>
        <source>There is no point %1 on the map</source>
        <translation>На карте нет пункта %1</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Landmarks</source>
        <translation>Ориентиры</translation>
    </message>
    <message>
        <source>Landmark:</source>
        <translation>Ориентир:</translation>
    </message>
    <message>
        <source>Streets</source>
        <translation>Улицы</translation>
    </message>
    <message>
        <source>Street:</source>
        <translation>Улица:</translation>
    </message>
    <message>
        <source>Point on %1:</source>
        <translation>Пункт (%1):</translation>
    </message>
    <message>
        <source>The route is empty</source>
        <translation>Маршрут пуст</translation>
    </message>
</context>
<context>
    <name>PlaceFinder</name>
    <message>
        <source>Places found</source>
        <translation>Найденные места</translation>
    </message>
    <message>
        <source>Find a place</source>
        <translation>Найти место</translation>
    </message>
    <message>
        <source>Landmark, street or point number</source>
        <translation>Ориентир, улица или номер пункта</translation>
    </message>
    <message>
        <source>Points along the street</source>
        <translation>Пункты вдоль улицы</translation>
    </message>
    <message>
        <source>Landmarks</source>
        <translation>Ориентиры</translation>
    </message>
    <message>
        <source>Fin&amp;d:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>&amp;Landmarks:</source>
        <translation>&amp;Ориентиры:</translation>
    </message>
    <message numerus="yes">
        <source>%1 (street, %n point(s))</source>
        <translation>
            <numerusform>%1 (улица, %n пункт)</numerusform>
            <numerusform>%1 (улица, %n пункта)</numerusform>
            <numerusform>%1 (улица, %n пунктов)</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing on the map is called “%1”.</source>
        <translation>На карте нет ничего с названием «%1».</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Points along %1</source>
        <translation>Пункты по порядку: %1</translation>
    </message>
</context>
<context>
    <name>PrintLayoutDialog</name>
    <message>
        <source>Export as PDF</source>
        <translation>Экспорт в PDF</translation>
    </message>
</context>
<context>
    <name>PrintLayoutWidget</name>
    <message>
        <source>Print the &amp;hints under each task</source>
        <translation>Печатать &amp;подсказки под каждой задачей</translation>
    </message>
    <message>
        <source>A line for the pupil&apos;s &amp;name and class</source>
        <translation>Строка для &amp;имени и класса ученика</translation>
    </message>
    <message>
        <source>Class set</source>
        <translation>Комплект для класса</translation>
    </message>
    <message numerus="yes">
        <source>%n task(s) per sheet</source>
        <translation>
            <numerusform>%n задача на листе</numerusform>
            <numerusform>%n задачи на листе</numerusform>
            <numerusform>%n задач на листе</numerusform>
        </translation>
    </message>
    <message>
        <source>In colour</source>
        <translation>В цвете</translation>
    </message>
    <message>
        <source>Black and white: greys that print clearly</source>
        <translation>Чёрно-белый: чёткие оттенки серого</translation>
    </message>
    <message>
        <source>After the worksheets</source>
        <translation>После листов заданий</translation>
    </message>
    <message>
        <source>As a file or print job of its own</source>
        <translation>Отдельным файлом или заданием печати</translation>
    </message>
    <message>
        <source>Tasks per sheet:</source>
        <translation>Задач на листе:</translation>
    </message>
    <message>
        <source>&amp;Colours:</source>
        <translation>&amp;Цвета:</translation>
    </message>
    <message>
        <source>&amp;Answer key:</source>
        <translation>&amp;Ответы:</translation>
    </message>
</context>
<context>
    <name>PrintOptions</name>
    <message>
        <source>Tasks on one sheet: 1, 2 or 4.</source>
        <translation>Задач на одном листе: 1, 2 или 4.</translation>
    </message>
    <message>
        <source>Print each task&apos;s hints under its text.</source>
        <translation>Печатать подсказки под текстом задачи.</translation>
    </message>
    <message>
        <source>Print no hints.</source>
        <translation>Не печатать подсказки.</translation>
    </message>
    <message>
        <source>Print a line for the pupil&apos;s name and class.</source>
        <translation>Печатать строку для имени и класса ученика.</translation>
    </message>
    <message>
        <source>Print no line for the name and class.</source>
        <translation>Не печатать строку для имени и класса.</translation>
    </message>
    <message>
        <source>Print in colour.</source>
        <translation>Печатать в цвете.</translation>
    </message>
    <message>
        <source>Print in greys, for a black-and-white printer.</source>
        <translation>Печатать в оттенках серого, для чёрно-белого принтера.</translation>
    </message>
    <message>
        <source>Write the answer key to a file of its own beside FILE.</source>
        <translation>Записать ответы отдельным файлом рядом с FILE.</translation>
    </message>
    <message>
        <source>Write the answer key after the worksheets.</source>
        <translation>Записать ответы после листов заданий.</translation>
    </message>
    <message>
        <source>--per-sheet takes 1, 2 or 4, not %1.</source>
        <translation>--per-sheet принимает 1, 2 или 4, а не %1.</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Answer to task %1</source>
        <translation>Ответ к задаче %1</translation>
    </message>
    <message>
        <source>Task %1</source>
        <translation>Задача %1</translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation>(нет текста)</translation>
    </message>
    <message>
        <source>The route is empty.</source>
        <translation>Маршрут пуст.</translation>
    </message>
    <message>
        <source>Route: %1</source>
        <translation>Маршрут: %1</translation>
    </message>
    <message>
        <source>Not on the map: %1</source>
        <translation>Нет на карте: %1</translation>
    </message>
    <message>
        <source>Write the numbers of the points of the route, in order:</source>
        <translation>Впишите по порядку номера пунктов маршрута:</translation>
    </message>
    <message>
        <source>Name: ______________________________   Class: ________</source>
        <translation>Фамилия, имя: ______________________________   Класс: ________</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Папки %1 не существует.</translation>
    </message>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 — это папка.</translation>
    </message>
    <message>
        <source>%1 cannot be written: the folder %2 or the file is write-protected.</source>
        <translation>Не удалось записать %1: папка %2 или файл защищены от записи.</translation>
    </message>
</context>
<context>
    <name>QuizDocument</name>
    <message>
        <source>Edit the text of task %1</source>
        <translation>Правка текста задачи %1</translation>
    </message>
    <message>
        <source>Edit hint line %1 of task %2</source>
        <translation>Правка строки подсказки %1 задачи %2</translation>
    </message>
</context>
<context>
    <name>QuizPrintDialog</name>
    <message>
        <source>quiz</source>
        <translation>викторина</translation>
    </message>
    <message>
        <source>answer key</source>
        <translation>ответы</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>Не удалось записать %1.</translation>
    </message>
    <message>
        <source>Print worksheets and answer key</source>
        <translation>Печать листов заданий и ответов</translation>
    </message>
    <message>
        <source>%1: answer key</source>
        <translation>%1: ответы</translation>
    </message>
    <message>
        <source>The printer could not be used.</source>
        <translation>Принтер недоступен.</translation>
    </message>
    <message>
        <source>Export as PDF</source>
        <translation>Экспорт в PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Файлы PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>QuizReading</name>
    <message>
        <source>%1 begins with a UTF-8 byte-order mark, which is left out</source>
        <translation>%1 начинается с метки порядка байтов UTF-8, она будет убрана</translation>
    </message>
    <message>
        <source>%1 is in UTF-8</source>
        <translation>%1 в кодировке UTF-8</translation>
    </message>
    <message>
        <source>%1 has line feeds without CR as line ends</source>
        <translation>в %1 строки кончаются переводом строки без CR</translation>
    </message>
    <message>
        <source>%1 has CRs without a line feed as line ends</source>
        <translation>в %1 строки кончаются CR без перевода строки</translation>
    </message>
    <message>
        <source>%1 ends at a Ctrl+Z byte: what follows it is left out</source>
        <translation>%1 кончается байтом Ctrl+Z: всё, что после него, будет убрано</translation>
    </message>
    <message>
        <source>%1 has %2 lines beyond the %3 the quiz holds: they are left out</source>
        <translation>в %1 есть %2 строк сверх %3, которые держит викторина: они будут убраны</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 не прочитать: %2</translation>
    </message>
    <message>
        <source>the files are not laid out as the editor writes them</source>
        <translation>файлы оформлены не так, как их пишет редактор</translation>
    </message>
    <message>
        <source>%1 is missing and will be written</source>
        <translation>%1 нет, он будет записан</translation>
    </message>
    <message>
        <source>%1 holds no folder &quot;mapo&quot;: it is not a quiz folder</source>
        <translation>в %1 нет папки «mapo»: это не папка викторины</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 — не папка</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>не создать папку %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не записать %1: %2</translation>
    </message>
    <message>
        <source>cannot replace %1: %2</source>
        <translation>не заменить %1: %2</translation>
    </message>
</context>
<context>
    <name>RouteMapView</name>
    <message>
        <source>Town map</source>
        <translation>Карта города</translation>
    </message>
    <message>
        <source>Click a numbered point to add it to the route; Ctrl + wheel zooms</source>
        <translation>Щёлкните пункт с номером, чтобы добавить его в маршрут; Ctrl + колесо меняет масштаб</translation>
    </message>
</context>
<context>
    <name>RouteModel</name>
    <message>
        <source> — not on the map</source>
        <translation> — нет на карте</translation>
    </message>
    <message>
        <source> — no street from %1</source>
        <translation> — нет улицы от %1</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
</context>
<context>
    <name>RoutePanel</name>
    <message>
        <source>Route</source>
        <translation>Маршрут</translation>
    </message>
    <message>
        <source>Delete removes a point, Ctrl+Up and Ctrl+Down move it, F2 changes its number, Insert adds a point after it</source>
        <translation>Delete удаляет пункт, Ctrl+Вверх и Ctrl+Вниз перемещают его, F2 меняет номер, Insert добавляет пункт после него</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Выше</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Ниже</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>%1 of %2 points.</source>
        <translation>%1 из %2 пунктов.</translation>
    </message>
    <message>
        <source>No street joins these steps directly (dashed red on the map): %1.</source>
        <translation>Эти шаги не соединены улицей напрямую (красный пунктир на карте): %1.</translation>
    </message>
    <message>
        <source>Route too long</source>
        <translation>Маршрут слишком длинный</translation>
    </message>
    <message>
        <source>A route has at most %1 points; this change would make it %2. Nothing was changed.</source>
        <translation>В маршруте не больше %1 пунктов, а после этого изменения было бы %2. Ничего не изменено.</translation>
    </message>
    <message>
        <source>Remove the point?</source>
        <translation>Удалить пункт?</translation>
    </message>
    <message>
        <source>%1 is point %2 of the route of task %3. Remove it from the route?</source>
        <translation>%1 — пункт %2 маршрута задачи %3. Удалить его из маршрута?</translation>
    </message>
    <message numerus="yes">
        <source>Add %1 and the %n crossing(s) before it</source>
        <translation>
            <numerusform>Добавить %1 и %n перекрёсток перед ним</numerusform>
            <numerusform>Добавить %1 и %n перекрёстка перед ним</numerusform>
            <numerusform>Добавить %1 и %n перекрёстков перед ним</numerusform>
        </translation>
    </message>
    <message>
        <source>Add point %1</source>
        <translation>Добавить пункт %1</translation>
    </message>
    <message>
        <source>Added along the street: %1</source>
        <translation>Добавлено вдоль улицы: %1</translation>
    </message>
    <message>
        <source>Remove point %1 from task %2</source>
        <translation>Удалить пункт %1 из задачи %2</translation>
    </message>
    <message>
        <source>Move point %1 of task %2</source>
        <translation>Переместить пункт %1 задачи %2</translation>
    </message>
    <message>
        <source>Change the point</source>
        <translation>Изменить пункт</translation>
    </message>
    <message>
        <source>Number of the point on the map:</source>
        <translation>Номер пункта на карте:</translation>
    </message>
    <message>
        <source>Change point %1 of task %2</source>
        <translation>Изменить пункт %1 задачи %2</translation>
    </message>
    <message>
        <source>Add a point</source>
        <translation>Добавить пункт</translation>
    </message>
    <message>
        <source>Clear the route of task %1</source>
        <translation>Очистить маршрут задачи %1</translation>
    </message>
    <message>
        <source>Close the loop back to point %1</source>
        <translation>Замкнуть маршрут на пункт %1</translation>
    </message>
</context>
<context>
    <name>TaskListModel</name>
    <message numerus="yes">
        <source>%1. %2 (%n point(s))</source>
        <translation>
            <numerusform>%1. %2 (%n пункт)</numerusform>
            <numerusform>%1. %2 (%n пункта)</numerusform>
            <numerusform>%1. %2 (%n пунктов)</numerusform>
        </translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation>(нет текста)</translation>
    </message>
</context>
<context>
    <name>TaskPanel</name>
    <message>
        <source>A single “&amp;” is not shown and underlines the next character: the pupil sees %1. Write “&amp;&amp;” for one “&amp;”.</source>
        <translation>Одиночный «&amp;» не виден и подчёркивает следующий символ: ученик видит %1. Чтобы показать «&amp;», напишите «&amp;&amp;».</translation>
    </message>
    <message>
        <source>Task text</source>
        <translation>Текст задачи</translation>
    </message>
    <message>
        <source>Hint (four lines)</source>
        <translation>Подсказка (четыре строки)</translation>
    </message>
    <message>
        <source>Hint line %1</source>
        <translation>Строка подсказки %1</translation>
    </message>
    <message>
        <source>&amp;%1</source>
        <translation>&amp;%1</translation>
    </message>
    <message>
        <source>Show the hint as the pupil sees it</source>
        <translation>Показать подсказку так, как её увидит ученик</translation>
    </message>
    <message>
        <source>The task has no text: the pupil sees an empty task line.</source>
        <translation>У задачи нет текста: ученик увидит пустую строку задачи.</translation>
    </message>
    <message>
        <source>Too wide at %1 dpi: %2 px where the task line shows %3 px, so the pupil does not see its end.</source>
        <translation>Слишком широко при %1 dpi: %2 пикс., а строка задачи показывает %3 пикс., ученик не увидит конца.</translation>
    </message>
    <message>
        <source>Fits the pupil&apos;s task line at 96, 120 and 144 dpi.</source>
        <translation>Помещается в строку задачи ученика при 96, 120 и 144 dpi.</translation>
    </message>
    <message>
        <source>Too long: the program keeps the first %1 characters, the pupil never sees “%2”.</source>
        <translation>Слишком длинно: программа хранит первые %1 символов, ученик не увидит «%2».</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>Task te&amp;xt</source>
        <translation>&amp;Текст задачи</translation>
    </message>
</context>
<context>
    <name>TextRefusal</name>
    <message>
        <source>Not typed: the quiz files are Windows-1251, which has no %1.</source>
        <translation>Не введено: файлы викторины в кодировке Windows-1251, а в ней нет %1.</translation>
    </message>
    <message>
        <source>%1 (write %2 instead)</source>
        <translation>%1 (напишите вместо него %2)</translation>
    </message>
</context>
</TS>
