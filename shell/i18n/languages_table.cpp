/*
 * Holds the language names as XML text compiled into the program and registers that text as an
 * embedded file. `TLanguages::loadLanguages` calls the registration, loads the bytes back under
 * the same file name and parses them, so the rows here are the sole source for the language names
 * and for the list of codes. The text is parsed as a whole: one malformed row makes the parser
 * reject the document, which leaves the map empty rather than one language short.
 */
#include "shell/i18n/languages.hpp"

#include "platform/embedded_files.hpp"

// The table of language names by code: English names as the configuration panel shows them,
// and each language's own name in its own script (empty where none is given).
namespace {
// The XML declaration must be the very first characters, so nothing, not even a line break, may
// stand between the opening parenthesis and it. The raw string lets the quotes stand unescaped,
// but XML's own rules still hold inside the attributes: an ampersand or a less-than sign needs its
// entity, while the apostrophe in "Ge'ez" is fine between double quotes. The parser is told the
// bytes are UTF-8, so this source has to be saved and compiled that way. It must also stay an
// array, because the registration takes its length with sizeof, which on a pointer would give the
// pointer's size.
const char kLanguagesXml[] = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<languages>
  <lang iso="aa" language="Afar" native="Afaraf"/>
  <lang iso="ab" language="Abkhazian" native="аҧсуа бызшәа"/>
  <lang iso="ae" language="Avestan" native=""/>
  <lang iso="af" language="Afrikaans" native="Afrikaans"/>
  <lang iso="ak" language="Akan" native="Akan"/>
  <lang iso="am" language="Amharic" native="አማርኛ"/>
  <lang iso="ar" language="Arabic" native="العربية"/>
  <lang iso="as" language="Assamese" native="অসমীয়া"/>
  <lang iso="av" language="Avaric" native="авар мацӀ"/>
  <lang iso="ay" language="Aymara" native="aymar aru"/>
  <lang iso="az" language="Azerbaijani" native="azərbaycan dili"/>
  <lang iso="ba" language="Bashkir" native="башҡорт теле"/>
  <lang iso="be" language="Belarusian" native="беларуская"/>
  <lang iso="bg" language="Bulgarian" native="български"/>
  <lang iso="bh" language="Bihari" native=""/>
  <lang iso="bi" language="Bislama" native=""/>
  <lang iso="bm" language="Bambara" native="bamanankan"/>
  <lang iso="bn" language="Bengali" native="বাংলা"/>
  <lang iso="bo" language="Tibetan" native="བོད་ཡིག"/>
  <lang iso="br" language="Breton" native="brezhoneg"/>
  <lang iso="bs" language="Bosnian" native="bosanski"/>
  <lang iso="byn" language="Blin" native="ብሊን"/>
  <lang iso="ca" language="Catalan" native="català"/>
  <lang iso="ce" language="Chechen" native="нохчийн мотт"/>
  <lang iso="ch" language="Chamorro" native="Chamoru"/>
  <lang iso="co" language="Corsican" native="corsu"/>
  <lang iso="cr" language="Cree" native="ᓀᐦᐃᔭᐍᐏᐣ"/>
  <lang iso="cs" language="Czech" native="čeština"/>
  <lang iso="cu" language="Old Slavonic" native=""/>
  <lang iso="cv" language="Chuvash" native=""/>
  <lang iso="cy" language="Welsh" native="Cymraeg"/>
  <lang iso="da" language="Danish" native="dansk"/>
  <lang iso="de" language="German" native="Deutsch"/>
  <lang iso="dv" language="Maldivian" native=""/>
  <lang iso="dz" language="Dzongkha" native="རྫོང་ཁ"/>
  <lang iso="ee" language="Ewe" native="Eʋegbe"/>
  <lang iso="el" language="Greek" native="Ελληνικά"/>
  <lang iso="en" language="English" native="English"/>
  <lang iso="eo" language="Esperanto" native="Esperanto"/>
  <lang iso="es" language="Spanish" native="español"/>
  <lang iso="et" language="Estonian" native="eesti"/>
  <lang iso="eu" language="Basque" native="euskara"/>
  <lang iso="fa" language="Persian" native="فارسی"/>
  <lang iso="ff" language="Fulah" native="Fulfulde"/>
  <lang iso="fi" language="Finnish" native="suomi"/>
  <lang iso="fj" language="Fijian" native="vosa Vakaviti"/>
  <lang iso="fo" language="Faroese" native="føroyskt"/>
  <lang iso="fr" language="French" native="français"/>
  <lang iso="fy" language="Western Frisian" native="Frysk"/>
  <lang iso="ga" language="Irish" native="Gaeilge"/>
  <lang iso="gd" language="Scots Gaelic" native="Gàidhlig"/>
  <lang iso="gez" language="Ge'ez" native="ግዕዝ"/>
  <lang iso="gl" language="Galician" native="galego"/>
  <lang iso="gn" language="Guarani" native="Avañe'ẽ"/>
  <lang iso="gu" language="Gujarati" native="ગુજરાતી"/>
  <lang iso="gv" language="Manx Gaelic" native="Gaelg"/>
  <lang iso="ha" language="Hausa" native="Hausa"/>
  <lang iso="he" language="Hebrew" native="עברית"/>
  <lang iso="hi" language="Hindi" native="हिन्दी"/>
  <lang iso="ho" language="Hiri Motu" native=""/>
  <lang iso="hr" language="Croatian" native="hrvatski"/>
  <lang iso="hsb" language="Upper Sorbian" native="hornjoserbšćina"/>
  <lang iso="ht" language="Haitian" native=""/>
  <lang iso="hu" language="Hungarian" native="magyar"/>
  <lang iso="hy" language="Armenian" native="Հայերեն"/>
  <lang iso="hz" language="Herero" native="Otjiherero"/>
  <lang iso="ia" language="Interlingua" native=""/>
  <lang iso="id" language="Indonesian" native=""/>
  <lang iso="ie" language="Interlingue" native=""/>
  <lang iso="ig" language="Igbo" native="Asụsụ Igbo"/>
  <lang iso="ii" language="Sichuan Yi" native=""/>
  <lang iso="ik" language="Inupiaq" native="Iñupiaq"/>
  <lang iso="io" language="Ido" native=""/>
  <lang iso="is" language="Icelandic" native="íslenska"/>
  <lang iso="it" language="Italian" native="italiano"/>
  <lang iso="iu" language="Inuktitut" native="ᐃᓄᒃᑎᑐᑦ"/>
  <lang iso="jp" language="Japanese" native="日本語"/>
  <lang iso="jv" language="Javanese" native="basa Jawa"/>
  <lang iso="ka" language="Georgian" native="ქართული"/>
  <lang iso="kg" language="Kongo" native="Kikongo"/>
  <lang iso="ki" language="Kikuyu" native="Gĩkũyũ"/>
  <lang iso="kj" language="Kwanyama" native="Kuanyama"/>
  <lang iso="kk" language="Kazakh" native="қазақ тілі"/>
  <lang iso="kl" language="Greenlandic" native="kalaallisut"/>
  <lang iso="km" language="Khmer" native="ខ្មែរ"/>
  <lang iso="kn" language="Kannada" native="ಕನ್ನಡ"/>
  <lang iso="ko" language="Korean" native="한국어"/>
  <lang iso="kr" language="Kanuri" native="Kanuri"/>
  <lang iso="ks" language="Kashmiri" native="कॉशुर"/>
  <lang iso="ku" language="Kurdish" native="Kurdî"/>
  <lang iso="kv" language="Komi" native="коми кыв"/>
  <lang iso="kw" language="Cornish" native="Kernewek"/>
  <lang iso="ky" language="Kyrgyz" native="кыргызча"/>
  <lang iso="la" language="Latin" native=""/>
  <lang iso="lb" language="Luxembourgish" native="Lëtzebuergesch"/>
  <lang iso="lg" language="Luganda" native="Luganda"/>
  <lang iso="li" language="Limburgish" native="Limburgs"/>
  <lang iso="ln" language="Lingala" native="lingála"/>
  <lang iso="lo" language="Lao" native="ລາວ"/>
  <lang iso="lt" language="Lithuanian" native="lietuvių"/>
  <lang iso="lu" language="Luba-Katanga" native=""/>
  <lang iso="lv" language="Latvian" native="latviešu"/>
  <lang iso="mg" language="Malagasy" native=""/>
  <lang iso="mh" language="Marshallese" native="Kajin M̧ajeļ"/>
  <lang iso="mi" language="Maori" native="te reo Māori"/>
  <lang iso="mk" language="Macedonian" native="македонски"/>
  <lang iso="ml" language="Malayalam" native="മലയാളം"/>
  <lang iso="mn" language="Mongolian" native="монгол"/>
  <lang iso="mo" language="Moldavian" native="молдовеняскэ"/>
  <lang iso="mr" language="Marathi" native="मराठी"/>
  <lang iso="ms" language="Malay" native="Bahasa Melayu"/>
  <lang iso="mt" language="Maltese" native="Malti"/>
  <lang iso="my" language="Burmese" native="မြန်မာစာ"/>
  <lang iso="na" language="Nauru" native="Dorerin Naoero"/>
  <lang iso="nb" language="Norwegian Bokmål" native="norsk bokmål"/>
  <lang iso="nd" language="North Ndebele" native=""/>
  <lang iso="ne" language="Nepali" native="नेपाली"/>
  <lang iso="ng" language="Ndonga" native="Owambo"/>
  <lang iso="nl" language="Dutch" native="Nederlands"/>
  <lang iso="nn" language="Norwegian Nynorsk" native="norsk nynorsk"/>
  <lang iso="no" language="Norwegian" native="norsk"/>
  <lang iso="nr" language="South Ndebele" native=""/>
  <lang iso="nso" language="Northern Sotho" native="Sesotho sa Leboa"/>
  <lang iso="nv" language="Navajo" native="Diné bizaad"/>
  <lang iso="ny" language="Nyanja" native="chiCheŵa"/>
  <lang iso="oc" language="Occitan" native="occitan"/>
  <lang iso="oj" language="Ojibwa" native="ᐊᓂᔑᓈᐯᒧᐎᓐ"/>
  <lang iso="om" language="Oromo" native="Afaan Oromoo"/>
  <lang iso="or" language="Oriya" native="ଓଡ଼ିଆ"/>
  <lang iso="os" language="Ossetian" native="ирон æвзаг"/>
  <lang iso="pa" language="Punjabi" native="ਪੰਜਾਬੀ"/>
  <lang iso="pi" language="Pali" native="पाऴि"/>
  <lang iso="pl" language="Polish" native="polski"/>
  <lang iso="ps" language="Pushto" native="پښتو"/>
  <lang iso="pt" language="Portuguese" native="português"/>
  <lang iso="qu" language="Quechua" native=""/>
  <lang iso="rm" language="Romansh" native="rumantsch"/>
  <lang iso="rn" language="Rundi" native="Ikirundi"/>
  <lang iso="ro" language="Romanian" native="română"/>
  <lang iso="ru" language="Russian" native="русский"/>
  <lang iso="rw" language="Kinyarwanda" native="Ikinyarwanda"/>
  <lang iso="sa" language="Sanskrit" native="संस्कृतम्"/>
  <lang iso="sc" language="Sardinian" native="sardu"/>
  <lang iso="sd" language="Sindhi" native="سنڌي"/>
  <lang iso="se" language="Northern Saami" native="davvisámegiella"/>
  <lang iso="sg" language="Sango" native="yângâ tî sängö"/>
  <lang iso="si" language="Sinhala" native="සිංහල"/>
  <lang iso="sid" language="Sidama" native="Sidaamu Afo"/>
  <lang iso="sk" language="Slovak" native="slovenčina"/>
  <lang iso="sl" language="Slovenian" native="slovenščina"/>
  <lang iso="sn" language="Shona" native="chiShona"/>
  <lang iso="so" language="Somali" native="Soomaali"/>
  <lang iso="sq" language="Albanian" native="shqip"/>
  <lang iso="sr" language="Serbian" native="српски"/>
  <lang iso="ss" language="Swati" native=""/>
  <lang iso="st" language="Sotho" native="Sesotho"/>
  <lang iso="su" language="Sundanese" native="Basa Sunda"/>
  <lang iso="sv" language="Swedish" native="svenska"/>
  <lang iso="sw" language="Swahili" native="Kiswahili"/>
  <lang iso="ta" language="Tamil" native="தமிழ்"/>
  <lang iso="te" language="Telugu" native="తెలుగు"/>
  <lang iso="tg" language="Tajik" native="тоҷикӣ"/>
  <lang iso="th" language="Thai" native="ไทย"/>
  <lang iso="ti" language="Tigrigna" native="ትግርኛ"/>
  <lang iso="tig" language="Tigre" native="ትግረ"/>
  <lang iso="tk" language="Turkmen" native="Türkmen"/>
  <lang iso="tl" language="Tagalog" native="Tagalog"/>
  <lang iso="tn" language="Tswana" native="Setswana"/>
  <lang iso="to" language="Tonga" native="lea faka-Tonga"/>
  <lang iso="tr" language="Turkish" native="Türkçe"/>
  <lang iso="ts" language="Tsonga" native="Xitsonga"/>
  <lang iso="tt" language="Tatar" native="татар теле"/>
  <lang iso="tw" language="Twi" native="Twi"/>
  <lang iso="ty" language="Tahitian" native="Reo Tahiti"/>
  <lang iso="ug" language="Uyghur" native="ئۇيغۇرچە"/>
  <lang iso="uk" language="Ukrainian" native="українська"/>
  <lang iso="ur" language="Urdu" native="اردو"/>
  <lang iso="uz" language="Uzbek" native="oʻzbekcha"/>
  <lang iso="ve" language="Venda" native="Tshivenḓa"/>
  <lang iso="vi" language="Vietnamese" native="Tiếng Việt"/>
  <lang iso="vo" language="Volapük" native=""/>
  <lang iso="wa" language="Walloon" native="walon"/>
  <lang iso="wal" language="Walaita" native=""/>
  <lang iso="wo" language="Wolof" native="Wolof"/>
  <lang iso="xh" language="Xhosa" native="isiXhosa"/>
  <lang iso="yi" language="Yiddish" native="ייִדיש"/>
  <lang iso="yo" language="Yoruba" native="Yorùbá"/>
  <lang iso="za" language="Zhuang" native="Saɯ cueŋƅ"/>
  <lang iso="zh" language="Chinese" native="中文"/>
  <lang iso="zu" language="Zulu" native="isiZulu"/>
</languages>
)XML";
} // namespace

// The name must match the one `loadLanguages` appends to the embedded-file prefix, or the load
// finds nothing. The length is counted in bytes, not characters, so names in other scripts need no
// special care: "Türkçe" has six letters but takes eight bytes, and sizeof counts all eight. The
// array has static storage, so its bytes remain valid for the whole run. Row order does not matter
// to the reader, as the map sorts by code, and codes are matched exactly: Japanese is found under
// "jp".
void registerLanguageTable() {
    // The terminating zero is not part of the file.
    platform::registerEmbeddedFile("languages.xml", kLanguagesXml, sizeof(kLanguagesXml) - 1);
}
