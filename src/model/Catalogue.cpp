// The fixed vocabulary of Turkish art music that the program offers: makams
// with their key signatures, forms, usuls with their stroke patterns and
// measure lengths, and the texts of the check findings. Texts are UTF-8; the
// trailing blanks of the names are part of the text.
//
// The measure-length strings of the long usuls stood one row early in the
// table this one was taken from (Nîm Devir held Fahte's "4664", Fahte Durak
// Evferi's, and so on down to Hâvî, whose string added up to 84 beats). They
// are realigned here, once, so that every string adds up to its own row's
// beats and the importer, the metric check and the editor's sub-measure lines
// read the same lengths: each row takes its own string when that adds up,
// else the string of the row before it. Darb-i Türkî held two cycles
// ("64446444") and keeps one; Nîm Devir, whose string stood at Darb-i Türkî,
// takes the same "6444".
#include "model/Catalogue.h"

// MakamKeySignature and InstallMakamKeySignature address makams by index into this table.
// Inserting, removing or reordering a row therefore changes which key signature every later index
// installs. Each row's second text is read in two-character pairs up to its first blank: "T-m-f# "
// gives three entries, while " " gives none, so only the middle-line natural is installed. A
// character that is not in NOTE_LETTERS or ACCIDENTAL_CHARS ends the row there, and the pairs
// after it are lost.
const std::array<MakamRow, MAKAM_COUNT> MAKAMS = {{
    {"Acem ", "T- "},  // 0
    {"Acem Aşîrân ", "TB "},  // 1
    {"Acem Bûselik ", "TB "},  // 2
    {"Acem Kürdî ", "TB "},  // 3
    {"Acemli Yegâh ", "T- "},  // 4
    {"Anberefşan ", "TBmB "},  // 5
    {"Arabân ", "TBmbf# "},  // 6
    {"Arabân Kürdî ", "TBmbf# "},  // 7
    {"Arazbâr ", "T-m- "},  // 8
    {"Arazbâr Bûselik ", "T-m- "},  // 9
    {"Arazbâr Zemzeme ", "T-m- "},  // 10
    {"Aşîrân Zemzeme ", "f# "},  // 11
    {"Aşk'efza ", " "},  // 12
    {"Bahr-i Nâzik ", "Tbd#f# "},  // 13
    {"Bend-i Hisâr ", "f+S#r# "},  // 14
    {"Beste Isfahan ", "T- "},  // 15
    {"Bestenigâr ", "T-rb "},  // 16
    {"Beyâtî ", "T- "},  // 17
    {"Beyâtî Arabân ", "T-mbf# "},  // 18
    {"Beyâtî Arabân Bûselik ", "T-mbf# "},  // 19
    {"Beyâtî Bûselik ", "T- "},  // 20
    {"Bezm-i Tarab ", "TBmB "},  // 21
    {"Buselik ", " "},  // 22
    {"Buselik Aşîran ", "f# "},  // 23
    {"Büzürk ", "f# "},  // 24
    {"Can Fezâ ", "T-rb "},  // 25
    {"Cihâr Agâzîn ", "Tbf+S#d# "},  // 26
    {"Çargâh ", " "},  // 27
    {"Çargâh (Klasik) ", "T-rb "},  // 28
    {"Çargâh Gerdâniye ", "T-f# "},  // 29
    {"Dilefrûz ", "T- "},  // 30
    {"Dilkeş Hâverân ", "T-f# "},  // 31
    {"Dilkeşîde ", "T-f# "},  // 32
    {"Dilrübâ", "T-f# "},  // 33
    {"Dügâh ", "T-rb "},  // 34
    {"Dügâh Bûselik ", "T-rb "},  // 35
    {"Dügâh Mâye ", "T- "},  // 36
    {"Dügâh-ı Hicaz ", "Tbd#f# "},  // 37
    {"Evc Hûzî ", "T- "},  // 38
    {"Evcârâ ", "T-f#d#m#L# "},  // 39
    {"Eviç ", "T-f# "},  // 40
    {"Eviç Bûselik ", "T-f# "},  // 41
    {"Eviç Isfahan ", "T- "},  // 42
    {"Eviç Kürdî ", "T-f# "},  // 43
    {"Eviç Mâye ", "T-f# "},  // 44
    {"Eviç Muhâlif ", "Tbd#f# "},  // 45
    {"Eviç Nihâvendî ", "T-f# "},  // 46
    {"Ferahfezâ ", "TB "},  // 47
    {"Ferahnâk ", "f#d# "},  // 48
    {"Ferahnümâ ", "TBmB "},  // 49
    {"Gerdâniye ", "T-f# "},  // 50
    {"Gerdâniye Bûselik ", "T-f# "},  // 51
    {"Gerdâniye Kürdî ", "T-f# "},  // 52
    {"Güldeste ", "r#f* "},  // 53
    {"Gülizar ", "T-f# "},  // 54
    {"Gülzâr ", "T-f# "},  // 55
    {"Hicaz ", "Tbd#f# "},  // 56
    {"Hicaz Aşîran ", "Tbd#f# "},  // 57
    {"Hicâz Hümâyûn ", "Tbd# "},  // 58
    {"Hicaz Irak ", "Tbd#f# "},  // 59
    {"Hicaz Zemzeme ", "Tbd#f# "},  // 60
    {"Hicaz Zemzeme ", "Tbd#f# "},  // 61
    {"Hicâzeyn ", "Tbd#f# "},  // 62
    {"Hicâz-ı Muhalif ", "Tbd#f# "},  // 63
    {"Hicâzî Uşşak ", "T- "},  // 64
    {"Hicâzkâr ", "T-mbLbf# "},  // 65
    {"Hicâzkâr Bûselik ", "T-mbLbf# "},  // 66
    {"Hisâr ", "T- "},  // 67
    {"Hisâr Bûselik ", " "},  // 68
    {"Hûzî ", "T- "},  // 69
    {"Hûzî Aşîrân ", "T- "},  // 70
    {"Hümâyûn ", "Tbd# "},  // 71
    {"Hüseynî ", "T-f# "},  // 72
    {"Hüseynî Aşîran ", "T-f# "},  // 73
    {"Hüseynî Gülizar ", "T-f# "},  // 74
    {"Hüzzâm ", "T-mbf# "},  // 75
    {"Hüzzâm-ı Cedid ", "T-mbf# "},  // 76
    {"Irak ", "T-f# "},  // 77
    {"Isfahân ", "T- "},  // 78
    {"Isfahân Bûselik ", "T- "},  // 79
    {"Isfahân Zemzeme ", "T- "},  // 80
    {"Isfahân Zemzeme ", "T- "},  // 81
    {"Isfahanek ", "T- "},  // 82
    {"Karcığar ", "T-mbf# "},  // 83
    {"Kûçek ", "T-rb "},  // 84
    {"Kürdî ", "TB "},  // 85
    {"Kürdîli Hicazkâr ", "TBmBLb "},  // 86
    {"Lâlegül ", "T-mbf# "},  // 87
    {"Mâhûr ", "f* "},  // 88
    {"Mahur (Klasik) ", "T-f# "},  // 89
    {"Mâhûr Bûselik ", "f* "},  // 90
    {"Muhayyer ", "T-f# "},  // 91
    {"Muhayyer Bûselik ", "T-f# "},  // 92
    {"Muhayyer Kürdî ", "T-f# "},  // 93
    {"Muhayyer Sümbüle ", "T-m-rb "},  // 94
    {"Müstear ", "T-m- "},  // 95
    {"Nevâ ", "T-f# "},  // 96
    {"Nevâ Bûselik ", "T-f# "},  // 97
    {"Nevâ Kürdî ", "T-f# "},  // 98
    {"Neveser ", "Tbmbf#d# "},  // 99
    {"Nihâvend ", "TBmB "},  // 100
    {"Nihâvend-i Kebir ", "TBmB "},  // 101
    {"Nikrîz ", "Tbd# "},  // 102
    {"Nişâbûr ", "d# "},  // 103
    {"Nişâbûrek ", "f*d# "},  // 104
    {"Nühüft ", "T-f# "},  // 105
    {"Pençgâh ", "T-f# "},  // 106
    {"Pençgâh-ı Asıl ", "T-f# "},  // 107
    {"Pençgâh-ı Zâid ", "T-f# "},  // 108
    {"Pesendîde ", "T-f# "},  // 109
    {"Râhatfeza ", "Tbd#f# "},  // 110
    {"Râhatü'l Ervâh ", "Tbd#f# "},  // 111
    {"Rast ", "T-f# "},  // 112
    {"Rast Mâye ", "T-f# "},  // 113
    {"Rehâvî ", "T-f# "},  // 114
    {"Reng-i Dil ", "T-rbLb "},  // 115
    {"Revnak Nümâ ", "Tbd#L# "},  // 116
    {"Ruhnüvâz ", "f* "},  // 117
    {"Rûy-i Irak ", "T-m-f# "},  // 118
    {"Sabâ ", "T-rb "},  // 119
    {"Sabâ Aşîran ", "T-rb "},  // 120
    {"Sabâ Zemzeme ", "T-rb "},  // 121
    {"Sâzkâr ", "T-f# "},  // 122
    {"Segâh ", "T-m-f# "},  // 123
    {"Segâh Mâye ", "T-m-f# "},  // 124
    {"Selmek ", "T-f# "},  // 125
    {"Sipihr(Eski) ", "T-rb "},  // 126
    {"Sipihr(Yeni) ", "T- "},  // 127
    {"Sultânî Irak ", "T-f# "},  // 128
    {"Sultânî Segâh ", "T-m-f# "},  // 129
    {"Sultânî Yegâh ", "Tbd# "},  // 130
    {"Sûz-i Dil ", "f+S#r# "},  // 131
    {"Sûz-i Dilârâ ", " "},  // 132
    {"Sûz'nâk ", "T-mbf# "},  // 133
    {"Şedd-i Arabân ", "Tbmbf#d# "},  // 134
    {"Şehnâz ", "Tbd#f# "},  // 135
    {"Şehnâz Bûselik ", "Tbd#f# "},  // 136
    {"Şehnâz Hâverân", "Tbd#f# "},  // 137
    {"Şerefnümâ ", "Tbd#f# "},  // 138
    {"Şevkaver ", "T-m- "},  // 139
    {"Şevk'efzâ ", "TBrb "},  // 140
    {"Şevk-ı Dil ", "T-f# "},  // 141
    {"Şevk-u Tarab ", "T-rb "},  // 142
    {"Şîvenümâ ", "T-rb "},  // 143
    {"Tâhir ", "T-f# "},  // 144
    {"Tâhir Bûselik ", "T-f# "},  // 145
    {"Tarz-ı Cedid ", "TB "},  // 146
    {"Tarz-ı Nevîn ", "TBrb "},  // 147
    {"Uşşak ", "T- "},  // 148
    {"Uşşak Hûzî ", "T- "},  // 149
    {"Uzzal ", "Tbd#f# "},  // 150
    {"Vecd-i Dil ", "T-f# "},  // 151
    {"Vech-i Arazbâr ", "T-m- "},  // 152
    {"Yegâh ", "T-f# "},  // 153
    {"Zâvil ", "f* "},  // 154
    {"Zengûle ", "Tbf+S#d# "},  // 155
    {"Zîrefkend ", " "},  // 156
    {"Zirgûle ", "Tbf+S#d# "},  // 157
    {"Zirgûle Bûselik ", "Tbf+S#d# "},  // 158
    {"Zîrgûleli Hicaz ", "Tbf+d#s# "},  // 159
    {"Zirgûleli Sûz'nâk ", "T-mbLbf# "},  // 160
}};

// The forms are a plain list with no data beyond the name. Like the makams, each one is known by
// its position, so a row added anywhere but the end shifts the index of every form after it.
const std::array<std::string_view, FORM_COUNT> FORMS = {{
    "Şarkı ",  // 0
    "Peşrev ",  // 1
    "Medhal ",  // 2
    "Saz Semâîsi ",  // 3
    "Beste ",  // 4
    "Murabbâ Beste ",  // 5
    "Nakış Baeste ",  // 6
    "Ağır Semâî ",  // 7
    "Nakış Ağır Semâî ",  // 8
    "Yürük Semâî ",  // 9
    "Nakış Yürük Semâî ",  // 10
    "Kâr ",  // 11
    "Kâr-ı nâtık ",  // 12
    "Kârçe ",  // 13
    "Fasıl ",  // 14
    "Takım ",  // 15
    "Taksim ",  // 16
    "Gazel ",  // 17
    "İlâhî ",  // 18
    "Nefes ",  // 19
    "Şugul ",  // 20
    "Salât ",  // 21
    "Tekbîr ",  // 22
    "Âyîn-i Şerîf ",  // 23
    "Na't ",  // 24
    "Mevlîd ",  // 25
    "Teşvih ",  // 26
    "Durak ",  // 27
    "Tesbîh ",  // 28
    "Münacaat ",  // 29
    "Ezân ",  // 30
    "Türkü ",  // 31
    "Zeybek ",  // 32
    "Longa ",  // 33
    "Sirto ",  // 34
    "Köçekçe ",  // 35
    "Oyun Havası",  // 36
}};

// Each usul row holds a name, its beats, a stroke pattern and a measure-length string.
// UsulsForMetre matches rows on the beats field alone, so rows sharing a beat count are offered
// together, in table order. A measure-length string must add up to the row's beats: Fer's "4444"
// gives 16, Darb-i Türkî's "6444" gives 18, and Cember's "46644" gives 24. Rows 0 to 36 and the
// last row hold an empty measure string. A row's position is its index, so inserting a row shifts
// every later usul.
const std::array<UsulRow, USUL_COUNT> USULS = {{
    {"Nîm Sofyan", 2, "a1x1", ""},  // 0
    {"Semâî", 3, "a1y1x1", ""},  // 1
    {"Sofyan", 4, "a2b1x1", ""},  // 2
    {"Türk Aksagi", 5, "a2y2x1", ""},  // 3
    {"Yürük Semâî", 6, "a1y1x1c1y2", ""},  // 4
    {"Agir Semâî", 6, "a1y1x1c1y2", ""},  // 5
    {"Sengin Semâî", 6, "a1y1x1c1y2", ""},  // 6
    {"Mürekkeb Nim Sofyan", 6, "a3x3", ""},  // 7
    {"Devr-i Hindî", 7, "a1y1x1a2x2", ""},  // 8
    {"Devr-i Tûrân", 7, "a2x2y3", ""},  // 9
    {"Düyek", 8, "b1z2y1a2x2", ""},  // 10
    {"Agir Düyek", 8, "b1z2y1a2x2", ""},  // 11
    {"Müsemmen", 8, "a3x2y3", ""},  // 12
    {"Katikofti", 8, "a3x2y3", ""},  // 13
    {"Cifte Sofyan", 9, "a2y2a2y3", ""},  // 14
    {"Aksak", 9, "a2b1x1a2y2x1", ""},  // 15
    {"Agir Aksak", 9, "a2b1x1a2y2x1", ""},  // 16
    {"Evfer", 9, "a2b1x1a2x1y2", ""},  // 17
    {"Raks aksagi", 9, "a2y3a2x2", ""},  // 18
    {"Oynak", 9, "a1y1x1a2y2x2", ""},  // 19
    {"Mürekkeb Semâî", 9, "a3y3x3", ""},  // 20
    {"Curcuna", 10, "a2b1y2a2y2x1", ""},  // 21
    {"Aksak Semâî", 10, "a2b1y2a2y2x1", ""},  // 22
    {"Agir Aksak Semai", 10, "a2b1y2a2y2x1", ""},  // 23
    {"Lenk Fahte", 10, "b2z3c1z2b1x1", ""},  // 24
    {"Nim Fahte", 10, "b2z3c1z2b1x1", ""},  // 25
    {"Ceng-i Harbî", 10, "a1x1a1x1a1y1x1a1y1x1", ""},  // 26
    {"Tek Vurus", 11, "a2y2x1a2y2x2", ""},  // 27
    {"Firenkcîn", 12, "b1a2b1a2a1x1a1x1a1x1", ""},  // 28
    {"Nîm Çember", 12, "b2a1x1a2y2h2b1x1", ""},  // 29
    {"Ikiz Aksak", 12, "a1y1x1a2x2a2x2y1", ""},  // 30
    {"Nîm  Evsat", 13, "b1x1b1z2a4b4", ""},  // 31
    {"Sarki Devr-i Revâni", 13, "a1y1x1a2y2a2y2a1x1", ""},  // 32
    {"Bektasî Devr-i Revâni", 13, "a2b1x1a2y2x1a2b1x1", ""},  // 33
    {"Âyîn Devr-i Revâni", 14, "a3b2x2a3y2x2", ""},  // 34
    {"Raksân", 15, "a1y1x1a2c1y2a2y2c1y2", ""},  // 35
    {"Bektasî Raksâni", 15, "a2c1y2a2c1y2a2y2x1", ""},  // 36
    {"Cifte Düyek", 16, "b2z4y2a2b2y2b1x1", "88"},  // 37
    {"Fer", 16, "a2b1x1a2y2a1x1a1c1z2b1x1", "4444"},  // 38
    {"Fer-i Muhammes", 16, "a2b1x1a2y2a1x1a1c1z2b1x1", "4444"},  // 39
    {"Nîm Berefsân", 16, "a2x1a2x1a2a1x1b1c1z2b1x1", "3544"},  // 40
    {"Nîm Hafîf", 16, "a1x1z2a1x1z2a1x1b1c1z1g1b!x!c!x!", "4444"},  // 41
    {"Darb-i Türkî", 18, "z2y1x1a1x1a2b2z2b1x1a2b1c1", "6444"},  // 42
    {"Nîm Devir", 18, "a2b2x2a2b2z2k2a1x1b1x1", "6444"},  // 43
    {"Fahte", 20, "a2b1c1z2y2x2a2y2h2a1x1b1x1", "4664"},  // 44
    {"Durak Evferi", 21, "a1x1b1z2a4a4z4z4", "54444"},  // 45
    {"Hezec", 22, "a2b1c1z2a1c1z2a2y2a2y2b1x1b1x1", "64444"},  // 46
    {"Cember", 24, "a2b1x1a2b1c1z2y2x2a2y2h2a1x1b1x1", "46644"},  // 47
    {"Nîm Sakîl", 24, "a2b1x1a2b1x1b1x1a2b1x1c!x!c1z2k2a1x1b1x1", "46644"},  // 48
    {"Evsat", 26, "a1x1b1z2a2y2a2b2z2b1z2a4a4", "544544"},  // 49
    {"Beste Devr-i Revâni", 26, "a5b4x4a5y4x4", "544544"},  // 50
    {"Firengî Fer", 28, "b2a4b2a4a2y2a2b2z2k2a1x1b1x1", "644644"},  // 51
    {"Devr-i Kebîr", 28, "a2b2y2a1y1c!x!b1z2y2z2a2b2z2k2a1x1b1x1", "644644"},  // 52
    {"Muzaaf Devr-i Kebîr", 28, "a1b1y1a2z2z2b1z2a1x1a1b1y1a2z2z2b1z2a1x1", "464644"},  // 53
    {"Remel", 28, "a2b1x1a2b1x1b1x1a2b1x1a!x!c'x'b!z2z2a1y1a1a1z1k1a!y!b!x!", "464644"},  // 54
    {"Muhammes", 32, "a2b1x1a2y2a2b2z2b1x1a2y2b1x1a2z2k2a1x1b1x1", "44444444"},  // 55
    {"Hafîf", 32, "a1x1z2a1x1z2a2b1x1a1x1z2a2b1x1a1c1y1c!x!a1y1c!x!b1z1k1a!x!b!x!", "6644444"},  // 56
    {"Berefsân", 32, "a4y2a4y2a4b2x2a2b2z2k2a1x1b1x1", "6644444"},  // 57
    {"Darb-i Hüner", 38, "a2y2a2y2a2b1x1a2b2x2a4z4a4a1x1b1x1", "444464444"},  // 58
    {"Sakîl", 48, "a2b1x1a2b1x1b1x1a2b1x1a!x!c'x'c!z2y2a2b2x2a2y2x2a2b1x1c1c1x1c!x!c1x1c!x!c1y1h1b!x!b!x!", "4646664444"},  // 59
    {"Hâvî", 64, "a2b1x1a2b1x1a2b1x1b1x1a2b1x1b1x1a2y2a2b2a1x1b1x1a2b1x1a1c1z2a1x1a2z2b1x1b1x1z2b1x1z2a1x1b1c1z2b1x1", "446644444444444"},  // 60
    {"Darb-i Fetih", 88, "a2b1x1a2b1x1b1x1a2b1x1a2y2a2b1x1a2y2x2a2b1x1b1x1a2b1x1a2y2a2b2a2a1x1b1x1a2b1x1c2x2a1x1b1c1z2b1x1b1x1z2b1x1z2a1x1b1c1z2b1x1a1x1", ""},  // 61
}};

// Check findings are known by their position in this table, and slot 0 holds the empty text. Slots
// 1 to 25 each hold one finding, so a new finding belongs at the end, and MESSAGE_COUNT must grow
// with it to keep the array size matching.
const std::array<std::string_view, MESSAGE_COUNT> CHECK_MESSAGES = {{
    "",  // 0
    "Tekrar'dan sonra dolap eksik",  // 1
    "Senyoya dön'den sonra dolap eksik",  // 2
    "Tekrar'dan sonra birden fazla dolap",  // 3
    "Usul ile ölcü verileri tutmuyor",  // 4
    "Usul alt ölcüsü toplam degerinde hata",  // 5
    "Ölcü ya da usul toplam degerinde hata",  // 6
    "Burada tek cizgi gerekli",  // 7
    "Burada cift cizgi gerekli",  // 8
    "Usulün toplam degerinde hata",  // 9
    "Bag(legato)iki satir icinde bitmiyor",  // 10
    "Bag(legato)baslamadan bitiriliyor",  // 11
    "Ücleme daha baslamadan bitiriliyor",  // 12
    "Bir bag(legato)bitmeden yenisi geliyor",  // 13
    "Dolap iki satir icinde bitmiyor",  // 14
    "Dolap baslamadan bitiriliyor",  // 15
    "Bir dolap tamamlanmadan yenisi geliyor",  // 16
    "Arizadan hemen sonra nota yok",  // 17
    "Noktadan hemen önce nota yok",  // 18
    "Carpmadan sonra nokta isareti var",  // 19
    "Ücleme bir satir icinde bitmiyor",  // 20
    "Üclemedeki notalar üc tane degil",  // 21
    "Üclemede degisik degerde notalar var",  // 22
    "Üclemede nokta isaretli nota var",  // 23
    "Üst üste iki carpma, veya basta carpma",  // 24
    "Ölcü tamamlanmadan degistiriliyor",  // 25
}};

// A linear scan over every usul that collects the indexes of rows whose beats equal the metre, in
// ascending order. For example, metre 9 gives rows 14 to 20 and metre 16 gives rows 37 to 41. A
// metre that no row has, such as 1 or 0, gives an empty vector, so callers must handle having no
// choice to offer. Duplicate beat counts are expected, and each matching row appears once.
std::vector<int> UsulsForMetre(int metre) {
    std::vector<int> rows;
    for (int i = 0; i < USUL_COUNT; ++i)
        if (USULS[i].beats == metre) rows.push_back(i);
    return rows;
}
