// The memory table's contract as the datasets of the data layer use it: field conversions, default values
// and their switch, the auto-increment counter, navigation, editing, deletion, bookmarks, indexes (descending,
// case-insensitive, "NAME:D" fields), unique keys, key search, locate and lookup (several fields) with and
// without index, versions, filters, master-detail (a master
// whose rows wait for their first use included), loading from another table, the overridable steps and the
// stored-record access used for row completion.
#include <gtest/gtest.h>

#include <sstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"

using namespace kel;

namespace {

// CODE string(10), LIB string(30), NUM integer, MONTANT currency, DATE date-time, ACTIF boolean.
void Structure(TMemTable& t) {
  t.FieldDefs().Add("CODE", ftString, 10);
  t.FieldDefs().Add("LIB", ftString, 30);
  t.FieldDefs().Add("NUM", ftInteger);
  t.FieldDefs().Add("MONTANT", ftCurrency);
  t.FieldDefs().Add("DATE", ftDateTime);
  t.FieldDefs().Add("ACTIF", ftBoolean);
}

void Ajouter(TMemTable& t, const std::string& code, const std::string& lib, int num) {
  t.Append();
  t.FieldByName("CODE").SetAsString(code);
  t.FieldByName("LIB").SetAsString(lib);
  t.FieldByName("NUM").SetAsInteger(num);
  t.Post();
}

// Appends one row of the given field values.
void AjouterValeurs(TMemTable& t, std::initializer_list<std::pair<const char*, Variant>> valeurs) {
  t.Append();
  for (const auto& [champ, valeur] : valeurs) t.FieldByName(champ).SetValue(valeur);
  t.Post();
}

// The CODE values of the visible rows, in order, joined by ",".
std::string Codes(TMemTable& t, const char* champ = "CODE") {
  std::string r;
  t.First();
  while (!t.Eof()) {
    if (!r.empty()) r += ",";
    r += t.FieldByName(champ).AsString();
    t.Next();
  }
  return r;
}

class TableTest : public ::testing::Test {
protected:
  void SetUp() override {
    Structure(T);
    T.Open();
    Ajouter(T, "B", "deux", 2);
    Ajouter(T, "a", "un", 1);
    Ajouter(T, "C", "trois", 3);
    Ajouter(T, "A", "un bis", 1);
  }
  TMemTable T;
};

template <typename F> std::string MessageDe(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(aucune erreur)";
}

}  // namespace

// ---- Fields --------------------------------------------------------------------------------------------

TEST(MemTableChamps, ConversionsSelonLeGenre) {
  TMemTable t;
  Structure(t);
  t.FieldDefs().Add("REEL", ftFloat);
  t.FieldDefs().Add("PETIT", ftSmallint);
  t.FieldDefs().Add("JOUR", ftDate);
  t.FieldDefs().Add("MEMO", ftWideMemo);
  t.FieldDefs().Add("DONNEES", ftBlob);
  t.Open();
  t.Append();
  // Nothing written yet: NULL reads as empty text and as 0 for the numbers.
  EXPECT_TRUE(t.FieldByName("NUM").IsNull());
  EXPECT_EQ(t.FieldByName("NUM").AsString(), "");
  EXPECT_EQ(t.FieldByName("NUM").AsInteger(), 0);
  EXPECT_TRUE(t.FieldByName("NUM").Value().EstNull());

  t.FieldByName("REEL").SetAsFloat(1234.5);
  EXPECT_EQ(t.FieldByName("REEL").AsString(), "1234,5");
  EXPECT_EQ(t.FieldByName("REEL").AsInteger(), 1234);  // half to even
  t.FieldByName("REEL").SetAsString("2,5");
  EXPECT_EQ(t.FieldByName("REEL").AsLargeInt(), 2);
  t.FieldByName("ACTIF").SetAsBoolean(true);
  EXPECT_EQ(t.FieldByName("ACTIF").AsString(), "True");
  EXPECT_EQ(t.FieldByName("ACTIF").AsInteger(), 1);
  t.FieldByName("ACTIF").SetAsString("f");  // a beginning of "False"
  EXPECT_FALSE(t.FieldByName("ACTIF").AsBoolean());
  t.FieldByName("MONTANT").SetAsString("12,3456");
  EXPECT_EQ(t.FieldByName("MONTANT").AsCurrency(), Currency::DepuisBrut(123456));
  EXPECT_EQ(t.FieldByName("MONTANT").AsString(), "12,3456");
  t.FieldByName("DATE").SetAsDateTime(EncodeDate(2024, 3, 1) + 0.5);
  EXPECT_EQ(t.FieldByName("DATE").AsString(), "01/03/2024 12:00:00");
  t.FieldByName("JOUR").SetAsString("05/03/2024");
  EXPECT_EQ(t.FieldByName("JOUR").AsString(), "05/03/2024");
  t.FieldByName("NUM").SetAsString("42");
  EXPECT_EQ(t.FieldByName("NUM").AsFloat(), 42.0);
  t.FieldByName("CODE").SetAsString("TRUEISH");
  EXPECT_TRUE(t.FieldByName("CODE").AsBoolean());  // a text starting with T
  t.FieldByName("CODE").SetAsBoolean(false);
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "F");
  // Strings are cut to their size in characters; memos never.
  t.FieldByName("CODE").SetAsString("éééééééééééé");
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "éééééééééé");
  t.FieldByName("MEMO").SetAsString(std::string(1000, 'x'));
  EXPECT_EQ(t.FieldByName("MEMO").AsString().size(), 1000u);
  // Blobs keep their bytes, NUL included.
  const TBytes octets{0, 1, 0xFF, 0};
  t.FieldByName("DONNEES").SetAsBytes(octets);
  EXPECT_EQ(t.FieldByName("DONNEES").AsBytes(), octets);
  // An empty text clears a number.
  t.FieldByName("NUM").SetAsString("");
  EXPECT_TRUE(t.FieldByName("NUM").IsNull());
  // Variant writes.
  t.FieldByName("ACTIF").SetValue(Variant("TRUE"));
  EXPECT_TRUE(t.FieldByName("ACTIF").AsBoolean());
  t.FieldByName("NUM").SetValue(Variant(7.0));
  EXPECT_EQ(t.FieldByName("NUM").Value(), Variant(int64_t{7}));
  t.FieldByName("LIB").SetValue(Variant(Currency::DepuisBrut(5000)));
  EXPECT_EQ(t.FieldByName("LIB").AsString(), "0,5");
}

// A text converted for a field without a variant around it first reads as the variant's conversion: the same
// kind and value for each field kind (a string cut to its size, an empty text clearing a number, the Boolean
// field's own reading of a text), the same refusal of what the field cannot hold.
TEST(MemTableChamps, TexteConvertiCommeSonVariant) {
  TMemTable t;
  Structure(t);
  t.FieldDefs().Add("REEL", ftFloat);
  t.FieldDefs().Add("PETIT", ftSmallint);
  t.FieldDefs().Add("JOUR", ftDate);
  t.FieldDefs().Add("MEMO", ftWideMemo);
  t.Open();
  // The value given back, or the error's message.
  const auto lire = [](auto&& conversion) -> std::pair<Variant, std::string> {
    try {
      return {conversion(), ""};
    } catch (const std::exception& e) {
      return {Variant(), e.what()};
    }
  };
  const std::vector<std::pair<const char*, std::string>> cas = {
      {"CODE", "ABC"}, {"CODE", ""}, {"CODE", "éééééééééééé"}, {"LIB", "null"}, {"MEMO", std::string(1000, 'x')},
      {"NUM", "42"}, {"NUM", ""}, {"NUM", "12x"}, {"PETIT", "40000"}, {"REEL", "2,5"}, {"MONTANT", "12,3456"},
      {"DATE", "01/03/2024 12:00:00"}, {"JOUR", "05/03/2024"}, {"JOUR", "31/02/2024"}, {"ACTIF", "TRUE"},
      {"ACTIF", "false"}, {"ACTIF", "0"}, {"ACTIF", "f"}, {"ACTIF", ""}};
  for (const auto& [nom, texte] : cas) {
    const TField& champ = t.FieldByName(nom);
    EXPECT_TRUE(lire([&] { return champ.ConvertirTexte(texte); }) ==
                lire([&] { return champ.ConvertirValeur(Variant(texte)); }))
        << nom << " " << texte;
  }
  EXPECT_TRUE(t.FieldByName("CODE").ConvertirTexte("éééééééééééé") == Variant("éééééééééé"));
  EXPECT_TRUE(t.FieldByName("NUM").ConvertirTexte("").EstNonAssigne());
  EXPECT_TRUE(t.FieldByName("ACTIF").ConvertirTexte("0") == Variant(false));
  EXPECT_NE(lire([&] { return t.FieldByName("ACTIF").ConvertirTexte("f"); }).second, "");
}

// Fields are found by name without regard to ASCII case, the first of a name when two share it; a field
// added, removed or renamed while the table is closed is found under its name of the moment only.
TEST(MemTableChamps, RechercheParNom) {
  TMemTable t;
  for (const auto& [nom, type] : {std::pair{"CODE", ftString}, {"LIB", ftString}, {"MONTANT", ftCurrency},
                                  {"ACTIF", ftBoolean}}) {
    TFieldDef d;
    d.Name = nom;
    d.DataType = type;
    t.Fields().Add(d.CreateField());
  }
  // Fields added at the end and put in between: every one found by name, at its place.
  for (const auto& [place, nom] : {std::pair{1, "TVA"}, {5, "NOTE"}, {0, "ID"}}) {
    TFieldDef d;
    d.Name = nom;
    d.DataType = ftString;
    t.Fields().Insert(place, d.CreateField());
  }
  const std::vector<std::string> ordre{"ID", "CODE", "TVA", "LIB", "MONTANT", "ACTIF", "NOTE"};
  for (size_t i = 0; i < ordre.size(); ++i) {
    EXPECT_EQ(t.FieldByName(ordre[i]).Index(), static_cast<int>(i)) << ordre[i];
    EXPECT_EQ(t.Fields()[static_cast<int>(i)], t.FindField(ordre[i])) << ordre[i];
  }
  for (const char* nom : {"ID", "TVA", "NOTE"}) t.Fields().Remove(t.FindField(nom));
  t.Open();
  EXPECT_EQ(t.FindField("lib"), &t.FieldByName("LIB"));
  EXPECT_EQ(t.FieldByName("MONTANT").Index(), 2);
  EXPECT_EQ(t.FieldByName("Montant").DataType(), ftCurrency);
  EXPECT_EQ(t.FindField("LIBELLE"), nullptr);
  EXPECT_EQ(t.FindField("LI"), nullptr);
  t.Close();
  TField& lib = t.FieldByName("LIB");
  lib.SetFieldName("LIBELLE");
  EXPECT_EQ(t.FindField("LIB"), nullptr);
  EXPECT_EQ(t.FindField("libelle"), &lib);
  // A second field of the same name after a renaming: the first in order.
  t.FieldByName("ACTIF").SetFieldName("libelle");
  EXPECT_EQ(t.FindField("LIBELLE"), &lib);
  t.Fields().Remove(&lib);
  EXPECT_EQ(t.FindField("LIBELLE"), &t.FieldByName("libelle"));
  EXPECT_EQ(t.FieldByName("LIBELLE").DataType(), ftBoolean);
  t.Fields().Clear();
  EXPECT_EQ(t.FindField("CODE"), nullptr);

  // Names of every length around eight bytes, found in another letter case; the characters beside the letters
  // ('@', '[', '`', '{') and accented letters keep their case.
  for (const char* nom : {"A", "ECR_DATE", "ECR_DATE_", "LIGNE_ECR_MONTANT", "@[`{Zz", "Année_É", "J0123456789"}) {
    TFieldDef d;
    d.Name = nom;
    d.DataType = ftString;
    t.Fields().Add(d.CreateField());
  }
  for (const auto& [cherche, trouve] : std::initializer_list<std::pair<const char*, const char*>>{
           {"a", "A"}, {"ecr_date", "ECR_DATE"}, {"Ecr_Date_", "ECR_DATE_"}, {"ligne_ecr_montanT", "LIGNE_ECR_MONTANT"},
           {"@[`{zZ", "@[`{Zz"}, {"ANNéE_É", "Année_É"}, {"j0123456789", "J0123456789"}}) {
    ASSERT_NE(t.FindField(cherche), nullptr) << cherche;
    EXPECT_EQ(t.FindField(cherche)->FieldName(), trouve);
  }
  for (const char* absent : {"`[@{ZZ", "@{`[Zz", "ANNÉE_É", "année_é", "ECR_DATE ", "ECR_DAT", "J012345678"})
    EXPECT_EQ(t.FindField(absent), nullptr) << absent;
}

// The fields kept by name follow every change of the list, of this table or of another one built in its place: a
// field added, removed or renamed is found again, never a freed one; a missing name raises, an optional one is null.
TEST(MemTableChamps, ChampsNommesSuiventLaListe) {
  const auto ajouter = [](TMemTable& t, const char* Nom) {
    TFieldDef d;
    d.Name = Nom;
    d.DataType = ftString;
    t.Fields().Add(d.CreateField());
  };
  TChampsNommes noms({"CODE", "LIB", "NOTE"}, {"NOTE"});
  auto t = std::make_unique<TMemTable>();
  ajouter(*t, "CODE");
  ajouter(*t, "LIB");
  EXPECT_EQ(noms.Champs(t->Fields()), (std::vector<TField*>{t->FindField("CODE"), t->FindField("LIB"), nullptr}));
  ajouter(*t, "NOTE");
  EXPECT_EQ(noms.Champs(t->Fields())[2], t->FindField("NOTE"));
  t->Fields().Remove(t->FindField("CODE"));
  EXPECT_EQ(MessageDe([&] { noms.Champs(t->Fields()); }), "Champ 'CODE' non trouvé");
  ajouter(*t, "CODE");
  EXPECT_EQ(noms.Champs(t->Fields())[0], t->FindField("CODE"));
  t->FieldByName("LIB").SetFieldName("LIBELLE");
  t->FieldByName("NOTE").SetFieldName("LIB");
  EXPECT_EQ(noms.Champs(t->Fields())[1], t->FindField("LIB"));
  EXPECT_EQ(noms.Champs(t->Fields())[2], nullptr);
  // Another table where the first one stood, with the same names.
  t.reset();
  auto autre = std::make_unique<TMemTable>();
  for (const char* nom : {"NOTE", "LIB", "CODE"}) ajouter(*autre, nom);
  EXPECT_EQ(noms.Champs(autre->Fields()),
            (std::vector<TField*>{autre->FindField("CODE"), autre->FindField("LIB"), autre->FindField("NOTE")}));
  autre->Fields().Clear();
  EXPECT_EQ(MessageDe([&] { noms.Champs(autre->Fields()); }), "Champ 'CODE' non trouvé");
}

TEST(MemTableChamps, ConversionsImpossibles) {
  TMemTable t;
  Structure(t);
  t.FieldDefs().Add("PETIT", ftSmallint);
  t.Open();
  t.Append();
  t.FieldByName("CODE").SetAsString("abc");
  EXPECT_THROW(t.FieldByName("CODE").AsInteger(), EConvertError);
  EXPECT_EQ(MessageDe([&] { t.FieldByName("NUM").SetAsString("12x"); }), "'12x' n'est pas une valeur entière correcte");
  EXPECT_EQ(MessageDe([&] { t.FieldByName("DATE").AsInteger(); }),
            "Impossible d'accéder au champ 'DATE' en tant que type Integer");
  EXPECT_THROW(t.FieldByName("ACTIF").SetAsString("peut-être"), EConvertError);
  EXPECT_THROW(t.FieldByName("ACTIF").AsFloat(), EConvertError);
  EXPECT_THROW(t.FieldByName("PETIT").SetAsInteger(40000), ERangeError);
  EXPECT_THROW(t.FieldByName("NUM").SetAsLargeInt(int64_t{1} << 40), ERangeError);
  EXPECT_EQ(MessageDe([&] { (void)t.FieldByName("INCONNU"); }), "Champ 'INCONNU' non trouvé");
  t.SetName("TableX");
  EXPECT_EQ(MessageDe([&] { (void)t.FieldByName("INCONNU"); }), "TableX: Champ 'INCONNU' non trouvé");
  EXPECT_EQ(t.FindField("inconnu"), nullptr);
  EXPECT_EQ(t.FindField("code"), &t.FieldByName("CODE"));  // names ignore letter case
}

TEST(MemTableChamps, EcritureHorsEditionEtChampEnLectureSeule) {
  TMemTable t;
  Structure(t);
  t.Open();
  EXPECT_EQ(MessageDe([&] { t.FieldByName("CODE").SetAsString("X"); }),
            "L'ensemble de données n'est pas en mode édition ou insertion");
  t.FieldByName("LIB").SetReadOnly(true);
  t.Append();
  EXPECT_EQ(MessageDe([&] { t.FieldByName("LIB").SetAsString("X"); }), "Le champ 'LIB' ne peut pas être modifié");
  // OnValidate sees the proposed value and can refuse it; OnChange follows an accepted write.
  std::string vu, change;
  t.FieldByName("CODE").OnValidate = [&](TField& f) {
    vu = f.AsString();
    if (vu == "NON") throw EConvertError("refusé");
  };
  t.FieldByName("CODE").OnChange = [&](TField& f) { change = f.AsString(); };
  t.FieldByName("CODE").SetAsString("OUI");
  EXPECT_EQ(vu, "OUI");
  EXPECT_EQ(change, "OUI");
  EXPECT_THROW(t.FieldByName("CODE").SetAsString("NON"), EConvertError);
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "OUI");
  // Text events.
  t.FieldByName("CODE").OnGetText = [](TField& f, std::string& s, bool affichage) {
    s = (affichage ? "[" : "(") + f.AsString() + (affichage ? "]" : ")");
  };
  EXPECT_EQ(t.FieldByName("CODE").DisplayText(), "[OUI]");
  EXPECT_EQ(t.FieldByName("CODE").Text(), "(OUI)");
  t.FieldByName("NUM").OnSetText = [](TField& f, const std::string& s) { f.SetAsInteger(static_cast<int>(s.size())); };
  t.FieldByName("NUM").SetText("abcd");
  EXPECT_EQ(t.FieldByName("NUM").AsInteger(), 4);
}

// ---- New records: defaults, their switch, auto-increment -----------------------------------------------

TEST(MemTableNouvelEnregistrement, ValeursParDefautEtInterrupteur) {
  TMemTable t;
  Structure(t);
  t.FieldDefs().Add("GRAND", ftLargeint);
  t.Open();
  t.FieldByName("CODE").SetDefaultExpression("XX");
  t.FieldByName("ACTIF").SetDefaultExpression("True");
  t.FieldByName("NUM").SetDefaultExpression("12");
  t.FieldByName("GRAND").SetDefaultExpression("5");   // 64-bit integers are skipped
  t.FieldByName("LIB").SetDefaultExpression("NULL");  // clears what OnNewRecord's predecessors set
  // A NULL default on a field with an event is still written, the event with it.
  int changements = 0;
  t.FieldByName("LIB").OnChange = [&](TField&) { ++changements; };
  int appels = 0;
  t.OnNewRecord = [&](TMemTable& d) {
    ++appels;
    if (!d.IgnorerAjoutValeurParDefaut()) {
      EXPECT_EQ(d.FieldByName("CODE").AsString(), "XX");  // defaults come first
    }
  };
  t.Append();
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "XX");
  EXPECT_TRUE(t.FieldByName("ACTIF").AsBoolean());
  EXPECT_EQ(t.FieldByName("NUM").AsInteger(), 12);
  EXPECT_TRUE(t.FieldByName("GRAND").IsNull());
  EXPECT_TRUE(t.FieldByName("LIB").IsNull());
  EXPECT_EQ(changements, 1);
  EXPECT_FALSE(t.Modified());  // defaults do not count as a change
  t.Cancel();

  t.FieldByName("ACTIF").SetDefaultExpression("False");
  t.Append();
  EXPECT_FALSE(t.FieldByName("ACTIF").AsBoolean());
  EXPECT_FALSE(t.FieldByName("ACTIF").IsNull());
  t.Cancel();

  t.SetIgnorerAjoutValeurParDefaut(true);
  t.Append();
  EXPECT_TRUE(t.FieldByName("CODE").IsNull());
  EXPECT_TRUE(t.FieldByName("ACTIF").IsNull());
  EXPECT_EQ(appels, 3);  // the new-record event still runs
  t.Cancel();
}

// A default text is converted once for the rows that follow: each row still gets what converting it would give
// now, through the field's own writer.
TEST(MemTableNouvelEnregistrement, DefautsConvertisSuiventCeQuIlsLisent) {
  // A field class with its own text writer: the default still reaches it, row after row.
  struct TChampPropre : TStringField {
    int Appels = 0;
    void SetAsString(const std::string& Valeur) override {
      ++Appels;
      TStringField::SetAsString(Valeur + "!");
    }
  };
  TMemTable t;
  for (const auto& [nom, type, taille] : std::initializer_list<std::tuple<const char*, TFieldType, int>>{
           {"CODE", ftString, 4}, {"NUM", ftSmallint, 0}, {"MONTANT", ftCurrency, 0}, {"TAUX", ftFloat, 0},
           {"DATE", ftDate, 0}, {"ACTIF", ftBoolean, 0}}) {
    auto champ = CreerChampParDefaut(type);
    champ->SetFieldName(nom);
    if (taille > 0) champ->SetSize(taille);
    t.Fields().Add(std::move(champ));
  }
  auto* propre = static_cast<TChampPropre*>(t.Fields().Add(std::make_unique<TChampPropre>()));
  propre->SetFieldName("PROPRE");
  t.Open();
  t.FieldByName("CODE").SetDefaultExpression("ABCDEF");
  t.FieldByName("NUM").SetDefaultExpression("7");
  t.FieldByName("MONTANT").SetDefaultExpression("1,5");
  t.FieldByName("TAUX").SetDefaultExpression("2,25");
  t.FieldByName("DATE").SetDefaultExpression("03/01/2027");
  t.FieldByName("ACTIF").SetDefaultExpression("1");  // as a variant: a number
  propre->SetDefaultExpression("x");
  auto nouvelle = [&] {
    t.Append();
    const std::vector<std::string> textes = {t.FieldByName("CODE").AsString(),  t.FieldByName("NUM").AsString(),
                                             t.FieldByName("MONTANT").AsString(), t.FieldByName("TAUX").AsString(),
                                             t.FieldByName("DATE").AsString(),  t.FieldByName("ACTIF").AsString(),
                                             propre->AsString()};
    t.Cancel();
    return textes;
  };
  const std::vector<std::string> attendus = {"ABCD", "7", "1,5", "2,25", "03/01/2027", "True", "x!"};
  EXPECT_EQ(nouvelle(), attendus);
  EXPECT_EQ(nouvelle(), attendus);
  EXPECT_EQ(propre->Appels, 2);

  // What the conversion reads changes between rows: the text, the size, the decimal mark.
  t.FieldByName("NUM").SetDefaultExpression("8");
  t.FieldByName("CODE").SetSize(2);
  t.FieldByName("ACTIF").SetDefaultExpression("0");
  const char decimale = FormatSettings().DecimalSeparator;
  FormatSettings().DecimalSeparator = '.';
  EXPECT_THROW(t.Append(), EConvertError);  // "1,5" is no amount now
  EXPECT_EQ(t.State(), dsBrowse);
  t.FieldByName("MONTANT").SetDefaultExpression("1.75");
  t.FieldByName("TAUX").SetDefaultExpression("NULL");
  const std::vector<std::string> point = {"AB", "8", "1.75", "", "03/01/2027", "False", "x!"};
  EXPECT_EQ(nouvelle(), point);
  FormatSettings().DecimalSeparator = decimale;
  t.FieldByName("MONTANT").SetDefaultExpression("1,75");
  EXPECT_EQ(nouvelle()[2], "1,75");

  // A default that cannot be converted fails every time, not only the first.
  t.FieldByName("NUM").SetDefaultExpression("70000");
  EXPECT_THROW(t.Append(), ERangeError);
  EXPECT_THROW(t.Append(), ERangeError);
  t.FieldByName("NUM").SetDefaultExpression("9");
  EXPECT_EQ(nouvelle()[1], "9");
  // The field's writer, called outside the defaults, converts what it is given.
  t.Append();
  t.FieldByName("NUM").SetAsString("10");
  EXPECT_EQ(t.FieldByName("NUM").AsInteger(), 10);
  t.Cancel();
}

TEST(MemTableNouvelEnregistrement, CompteurAutoIncrement) {
  TMemTable t;
  t.FieldDefs().Add("ID", ftAutoInc);
  t.FieldDefs().Add("LIB", ftString, 10);
  t.Open();
  EXPECT_EQ(t.AutoIncMax(), -1);
  t.SetAutoIncMax(0);
  t.Append();
  t.Post();
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 1);
  // Rows loaded up to 120 (as the layer does while filling): the next row continues after them.
  t.SetAutoIncMax(120);
  t.Append();
  t.Post();
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 121);
  // A value given by the program is kept and raises the maximum.
  t.Append();
  t.FieldByName("ID").SetAsInteger(500);
  t.Post();
  EXPECT_EQ(t.AutoIncMax(), 500);
  // IgnoreAutoIncPopulation: the counter is left alone.
  t.SetIgnoreAutoIncPopulation(true);
  t.Append();
  t.Post();
  EXPECT_TRUE(t.FieldByName("ID").IsNull());
  t.Append();
  t.FieldByName("ID").SetAsInteger(900);
  t.Post();
  EXPECT_EQ(t.AutoIncMax(), 500);
}

// ---- Navigation, editing, deletion, bookmarks ----------------------------------------------------------

TEST(MemTableNavigation, BornesEtNumerosDeLigne) {
  TMemTable t;
  Structure(t);
  t.Open();
  EXPECT_TRUE(t.Bof());
  EXPECT_TRUE(t.Eof());
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_EQ(t.RecNo(), -1);
  for (int i = 1; i <= 5; ++i) Ajouter(t, "C" + std::to_string(i), "", i);
  EXPECT_FALSE(t.Eof());
  t.First();
  EXPECT_TRUE(t.Bof());
  EXPECT_FALSE(t.Eof());
  EXPECT_EQ(t.RecNo(), 1);
  EXPECT_EQ(t.MoveBy(3), 3);
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "C4");
  EXPECT_FALSE(t.Bof());
  EXPECT_EQ(t.MoveBy(10), 1);  // stops on the last row
  EXPECT_TRUE(t.Eof());
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "C5");
  t.Next();
  EXPECT_EQ(t.RecNo(), 5);
  t.Last();
  EXPECT_TRUE(t.Eof());
  t.Prior();
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "C4");
  EXPECT_EQ(t.MoveBy(-10), -3);
  EXPECT_TRUE(t.Bof());
  t.SetRecNo(3);
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "C3");
  EXPECT_EQ(t.RecordCount(), 5);
  std::string parcours;
  t.Last();
  while (!t.Bof()) {
    parcours += t.FieldByName("CODE").AsString();
    t.Prior();
  }
  EXPECT_EQ(parcours, "C5C4C3C2C1");
  t.Close();
  EXPECT_THROW(t.First(), EDatabaseError);
  EXPECT_EQ(MessageDe([&] { t.RecordCount(); }),
            "Impossible d'effectuer cette opération sur un ensemble de données fermé");
}

TEST_F(TableTest, EditionAnnulationEtPositionDInsertion) {
  T.First();
  T.Edit();
  EXPECT_EQ(T.State(), dsEdit);
  T.FieldByName("LIB").SetAsString("modifié");
  EXPECT_TRUE(T.Modified());
  T.Cancel();
  EXPECT_EQ(T.State(), dsBrowse);
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "deux");
  T.Edit();
  T.FieldByName("LIB").SetAsString("modifié");
  T.Next();  // moving posts a modified row
  T.First();
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "modifié");
  // Insert places the row before the current one (natural order); Cancel leaves the cursor where it was.
  T.Next();
  T.Insert();
  EXPECT_EQ(T.RecNo(), -1);
  T.Cancel();
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "a");
  T.Insert();
  T.FieldByName("CODE").SetAsString("I");
  T.Post();
  EXPECT_EQ(Codes(T), "B,I,a,C,A");
  // Edit of an empty table inserts; a required field must be filled.
  TMemTable v;
  Structure(v);
  v.Open();
  v.FieldByName("CODE").SetRequired(true);
  v.Edit();
  EXPECT_EQ(v.State(), dsInsert);
  EXPECT_EQ(MessageDe([&] { v.Post(); }), "Le champ 'CODE' doit avoir une valeur");
  EXPECT_EQ(v.State(), dsInsert);
  v.FieldByName("CODE").SetAsString("Z");
  v.Post();
  EXPECT_EQ(v.RecordCount(), 1);
  v.SetReadOnly(true);
  EXPECT_THROW(v.Edit(), EDatabaseError);
  EXPECT_THROW(v.Delete(), EDatabaseError);
}

TEST(MemTableEdition, InsertionsRepeteesAuMemeEndroit) {
  // Each insertion before the same row halves the room left between two rows: the natural order must
  // survive the ranks being spread again.
  TMemTable t;
  Structure(t);
  t.Open();
  Ajouter(t, "FIN", "", 0);
  std::string attendu = "FIN";
  for (int i = 1; i <= 70; ++i) {
    t.Last();
    t.Insert();
    t.FieldByName("CODE").SetAsString(std::to_string(i));
    t.Post();
    attendu.insert(attendu.size() - 3, std::to_string(i) + ",");
  }
  EXPECT_EQ(Codes(t), attendu);
}

TEST_F(TableTest, SuppressionGardeUnCurseurSain) {
  T.First();
  T.Next();  // a
  T.Delete();
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C");  // the row that followed
  T.Last();
  T.Delete();
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C");  // the last row gone: the one before
  EXPECT_FALSE(T.Eof());
  // Deleting while walking: the usual loop visits every row once.
  Ajouter(T, "D", "", 4);
  Ajouter(T, "E", "", 5);
  T.First();
  while (!T.Eof()) {
    if (T.FieldByName("NUM").AsInteger() % 2 == 0) T.Delete();
    else T.Next();
  }
  EXPECT_EQ(Codes(T), "C,E");
  T.First();
  T.Delete();
  T.Delete();
  EXPECT_TRUE(T.IsEmpty());
  EXPECT_TRUE(T.Bof() && T.Eof());
  EXPECT_EQ(MessageDe([&] { T.Delete(); }), "Impossible d'effectuer cette opération sur un ensemble de données vide");
  // Delete during an insertion cancels it.
  T.Append();
  T.Delete();
  EXPECT_EQ(T.State(), dsBrowse);
  EXPECT_TRUE(T.IsEmpty());
}

TEST_F(TableTest, SignetsEtIdentiteDesEnregistrements) {
  T.SetRecNo(3);
  const TBookmark signet = T.GetBookmark();
  TEnregistrement* enreg = T.CurrentRecord();
  T.First();
  T.GotoBookmark(signet);
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C");
  EXPECT_EQ(T.CurrentRecord(), enreg);
  // The identity survives edits and index changes.
  T.Edit();
  T.FieldByName("CODE").SetAsString("0");
  T.Post();
  T.SetIndexFieldNames("CODE");
  EXPECT_EQ(T.CurrentRecord(), enreg);
  EXPECT_EQ(T.RecNo(), 1);
  T.Delete();
  EXPECT_FALSE(T.BookmarkValid(signet));
  EXPECT_FALSE(T.RecordIsStored(enreg));
  EXPECT_EQ(MessageDe([&] { T.GotoBookmark(signet); }), "Enregistrement non trouvé");
}

// ---- Indexes, key search, locate, lookup ------------------------------------------------------------------

TEST_F(TableTest, IndexCroissantDescendantEtInsensibleALaCasse) {
  T.AddIndex("PAR_CODE", "CODE", 0);
  T.AddIndex("PAR_CODE_CI", "CODE", ixCaseInsensitive);
  T.AddIndex("NUM_DESC", "NUM;CODE", ixDescending, "NUM");
  T.SetIndexName("PAR_CODE");
  EXPECT_EQ(Codes(T), "A,B,C,a");  // byte order: capitals first
  EXPECT_EQ(T.IndexFieldNames(), "CODE");
  T.SetIndexName("PAR_CODE_CI");
  EXPECT_EQ(Codes(T), "a,A,B,C");  // equal keys keep their natural order
  T.SetIndexName("NUM_DESC");
  EXPECT_EQ(Codes(T), "C,B,A,a");  // NUM down, then CODE up
  T.SetIndexName("");
  EXPECT_EQ(Codes(T), "B,a,C,A");
  EXPECT_EQ(MessageDe([&] { T.SetIndexName("ABSENT"); }), "Index 'ABSENT' non trouvé");
  // A sort by field names without a definition.
  T.SetIndexFieldNames("LIB");
  EXPECT_EQ(Codes(T), "B,C,a,A");
  EXPECT_EQ(T.CurrentIndexDef(), nullptr);
  // Rows posted later take their place in the order.
  Ajouter(T, "D", "aaa", 9);
  EXPECT_EQ(Codes(T), "D,B,C,a,A");
  // NULL keys come first.
  Ajouter(T, "N", "", 0);
  T.First();
  T.Edit();
  T.FieldByName("LIB").Clear();
  T.Post();
  T.SetIndexName("NUM_DESC");
  T.SetIndexFieldNames("LIB");
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "N");
  T.First();
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "N");
}

TEST_F(TableTest, IndexesSuspendusPuisReconstruits) {
  T.AddIndex("NUM", "NUM;CODE", 0);
  T.SetIndexName("NUM");
  T.DisableIndexes();
  for (int i = 10; i > 4; --i) Ajouter(T, "X" + std::to_string(i), "", i);
  // Searches stay right while maintenance is off: the order is rebuilt when used.
  EXPECT_TRUE(T.FindKey({7}));
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "X7");
  T.EnableIndexes();
  T.UpdateIndexes();
  Ajouter(T, "Y", "", 6);
  EXPECT_EQ(Codes(T), "A,a,B,C,X5,X6,Y,X7,X8,X9,X10");
  EXPECT_NE(T.IndexDefs().GetIndexForFields("NUM", false), nullptr);
  EXPECT_EQ(T.IndexDefs().GetIndexForFields("CODE", false), nullptr);
  T.DeleteIndex("NUM");
  EXPECT_EQ(T.IndexDefs().Count(), 0);
  EXPECT_EQ(Codes(T), "B,a,C,A,X10,X9,X8,X7,X6,X5,Y");  // natural order again
}

TEST_F(TableTest, LotDeLignesRangeesParmiLesLignesDejaTriees) {
  // The rows added to an index that is not in use wait, then join the sorted rows in one batch.
  T.AddIndex("NUM", "NUM", 0);
  T.AddIndex("CODE", "CODE", 0);
  T.SetIndexName("NUM");
  EXPECT_EQ(Codes(T), "a,A,B,C");
  T.SetIndexName("CODE");
  const int nums[] = {5, 1, 3, 2, 9, 0, 3, 7, 1, 8, 2, 4, 0};
  for (int i = 0; i < 13; ++i) Ajouter(T, "L" + std::to_string(i), "", nums[i]);
  T.SetIndexName("NUM");
  // Equal keys keep the order the rows were stored in.
  EXPECT_EQ(Codes(T), "L5,L12,a,A,L1,L8,B,L3,L10,C,L2,L6,L11,L0,L7,L9,L4");
  EXPECT_TRUE(T.FindKey({7}));
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "L7");
}

TEST_F(TableTest, RechercheParCle) {
  EXPECT_EQ(MessageDe([&] { T.FindKey({"A"}); }), "Aucun index actif");
  T.AddIndex("PK", "NUM;CODE", ixPrimary | ixUnique);
  T.SetIndexName("PK");
  EXPECT_TRUE(T.FindKey({1, "a"}));
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "un");
  // Fewer values than index fields: the first row of the leading fields.
  EXPECT_TRUE(T.FindKey({3}));
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C");
  EXPECT_TRUE(T.FindKey({"1"}));  // converted to the field's kind
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "A");
  // Not found: the cursor stays.
  EXPECT_FALSE(T.FindKey({2, "b"}));
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "A");
  EXPECT_THROW(T.FindKey({1, "a", "x"}), EDatabaseError);
  EXPECT_THROW(T.FindKey({}), EDatabaseError);
  // A case-insensitive, descending index.
  T.AddIndex("CI", "CODE", ixCaseInsensitive | ixDescending);
  T.SetIndexName("CI");
  EXPECT_TRUE(T.FindKey({"c"}));
  EXPECT_EQ(T.FieldByName("NUM").AsInteger(), 3);
  EXPECT_TRUE(T.FindKey({"A"}));
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "un");  // "a" and "A" tie: natural order
  // Key state.
  T.SetIndexName("PK");
  T.SetKey();
  EXPECT_EQ(T.State(), dsSetKey);
  T.FieldByName("NUM").SetAsInteger(2);
  EXPECT_TRUE(T.GotoKey());
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "B");
}

// The nearest key: the first row not below the values, the last row past every key, the filter's view only.
TEST_F(TableTest, CleLaPlusProche) {
  Ajouter(T, "401", "fournisseurs", 4);
  Ajouter(T, "6011", "achats", 6);
  T.AddIndex("CODE", "CODE", ixCaseInsensitive);
  T.SetIndexName("CODE");
  for (const auto& [cle, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"4", "401"}, {"401", "401"}, {"5", "6011"}, {"0", "401"}, {"a", "a"}, {"BB", "C"}, {"Z", "C"}}) {
    T.First();
    T.SetKey();
    T.FieldByName("CODE").SetAsString(cle);
    T.GotoNearest();
    EXPECT_EQ(T.FieldByName("CODE").AsString(), attendu) << cle;
    EXPECT_FALSE(T.Eof()) << cle;
  }
  T.SetFilter("NUM > 3");
  T.SetFiltered(true);
  T.SetKey();
  T.FieldByName("CODE").SetAsString("5");
  T.GotoNearest();
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "6011");
  T.SetFilter("NUM > 10");
  T.SetKey();
  T.FieldByName("CODE").SetAsString("5");
  T.GotoNearest();
  EXPECT_TRUE(T.Eof());
  T.SetFiltered(false);
  T.SetIndexName("");
  T.SetKey();
  EXPECT_EQ(MessageDe([&] { T.GotoNearest(); }), "Aucun index actif");
}

TEST_F(TableTest, LocalisationAvecEtSansIndex) {
  struct Cas {
    const char* Champs;
    std::vector<Variant> Valeurs;
    TLocateOptions Options;
    const char* Attendu;  // LIB of the row found, "" when none
  };
  const std::vector<Cas> cas = {
      {"CODE", {"a"}, 0, "un"},
      {"CODE", {"c"}, 0, ""},
      {"CODE", {"c"}, loCaseInsensitive, "trois"},
      {"LIB", {"un"}, 0, "un"},
      {"LIB", {"un "}, loPartialKey, "un bis"},
      {"LIB", {"TR"}, loPartialKey | loCaseInsensitive, "trois"},
      {"LIB", {"TR"}, loPartialKey, ""},
      {"NUM;CODE", {1, "A"}, 0, "un bis"},
      {"NUM", {"2"}, 0, "deux"},
      {"NUM", {Variant::Null()}, 0, ""},
  };
  auto verifier = [&](const char* contexte) {
    for (const Cas& c : cas) {
      T.First();
      const bool trouve = T.Locate(c.Champs, c.Valeurs, c.Options);
      EXPECT_EQ(trouve, *c.Attendu != 0) << contexte << " " << c.Champs << " " << c.Attendu;
      if (trouve) {
        EXPECT_EQ(T.FieldByName("LIB").AsString(), c.Attendu) << contexte << " " << c.Champs;
      }
      const Variant lu = T.Lookup(c.Champs, c.Valeurs, "LIB");
      if (c.Options == 0) {
        EXPECT_EQ(lu, *c.Attendu ? Variant(c.Attendu) : Variant::Null()) << contexte;
      }
    }
  };
  verifier("sans index");
  T.AddIndex("CODE_CI", "CODE", ixCaseInsensitive);
  T.AddIndex("LIB", "LIB", 0);
  T.AddIndex("NUM_CODE", "NUM;CODE", ixDescending);
  verifier("index ailleurs");
  T.SetIndexName("NUM_CODE");
  verifier("index courant");
  // Several matches: the first in the current order, whichever index served the search.
  T.SetIndexName("NUM_CODE");
  ASSERT_TRUE(T.Locate("NUM", {1}, 0));
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "a");  // NUM;CODE descending: a before A
  T.SetIndexName("");
  ASSERT_TRUE(T.Locate("NUM", {1}, 0));
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "a");
  EXPECT_THROW(T.Locate("CODE;NUM", {"a"}, 0), EDatabaseError);
  EXPECT_THROW(T.Lookup("CODE", {"a"}, "LIB;NUM"), EDatabaseError);
}

// Several result fields in one search, in the order asked (a field twice too); NULL values and a row not found
// give one NULL per field; the cursor does not move.
TEST_F(TableTest, LookupDePlusieursChamps) {
  T.AddIndex("CODE", "CODE", 0);
  T.Last();
  const std::vector<Variant> lus = T.Lookup("NUM;CODE", {1, "a"}, {"LIB", "NUM", "MONTANT", "LIB"});
  EXPECT_EQ(lus, (std::vector<Variant>{Variant("un"), Variant(int64_t{1}), Variant::Null(), Variant("un")}));
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "A");  // still on the last row
  EXPECT_EQ(T.Lookup("CODE", {"Z"}, std::vector<std::string>{"LIB", "NUM"}), (std::vector<Variant>{Variant::Null(), Variant::Null()}));
  EXPECT_EQ(T.Lookup("CODE", {"C"}, "NUM"), Variant(int64_t{3}));
  EXPECT_THROW(T.Lookup("CODE", {"C"}, std::vector<std::string>{"LIB", "ABSENT"}), EDatabaseError);
  EXPECT_THROW(T.Lookup("CODE", {"C"}, std::vector<std::string>{}), EDatabaseError);
}

// Primary and unique definitions refuse a key another record holds, at insertion and at an edit, as their
// index compares it (letter case folded where it folds it, NULL as a value); the record itself keeps its key
// when edited; a refused post leaves the edit open and nothing stored; a plain index accepts duplicates; with
// the indexes disabled nothing is checked.
TEST_F(TableTest, ClesUniquesEtPrimairesRefusentUnDoublon) {
  T.SetName("kbmMemTableCtrl");
  T.AddIndex("PrimaryKey", "NUM;CODE", ixPrimary);
  T.AddIndex("LIBELLE", "LIB", ixUnique | ixCaseInsensitive);
  T.AddIndex("NUM", "NUM", 0);
  struct Cas {
    const char* Code;
    const char* Lib;
    int Num;
    const char* Message;  // "" when accepted
  };
  const Cas cas[] = {
      {"a", "autre", 1, "kbmMemTableCtrl: Clé en double dans l'index PrimaryKey (1;a)"},
      {"b", "DEUX", 7, "kbmMemTableCtrl: Clé en double dans l'index LIBELLE (DEUX)"},
      {"b", "neuf", 1, ""},  // NUM alone repeats: the plain index takes it
  };
  for (const Cas& c : cas) {
    const int avant = T.RecordCount();
    T.Append();
    T.FieldByName("CODE").SetAsString(c.Code);
    T.FieldByName("LIB").SetAsString(c.Lib);
    T.FieldByName("NUM").SetAsInteger(c.Num);
    EXPECT_EQ(MessageDe([&] { T.Post(); }), *c.Message ? c.Message : "(aucune erreur)") << c.Code << c.Lib;
    if (*c.Message) {
      EXPECT_EQ(T.State(), dsInsert);
      T.Cancel();
      EXPECT_EQ(T.RecordCount(), avant);
    } else {
      EXPECT_EQ(T.RecordCount(), avant + 1);
    }
  }
  // An edit: its own key is no duplicate; another row's is.
  ASSERT_TRUE(T.Locate("CODE", {"C"}, 0));
  T.Edit();
  T.FieldByName("LIB").SetAsString("TROIS");
  T.Post();
  T.Edit();
  T.FieldByName("NUM").SetAsInteger(2);
  T.FieldByName("CODE").SetAsString("B");
  EXPECT_EQ(MessageDe([&] { T.Post(); }), "kbmMemTableCtrl: Clé en double dans l'index PrimaryKey (2;B)");
  T.Cancel();
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C");
  // Two NULL keys are equal.
  Ajouter(T, "N1", "", 0);
  T.Edit();
  T.FieldByName("LIB").Clear();
  T.Post();
  T.Append();
  T.FieldByName("CODE").SetAsString("N2");
  EXPECT_EQ(MessageDe([&] { T.Post(); }), "kbmMemTableCtrl: Clé en double dans l'index LIBELLE (NULL)");
  T.Cancel();
  // Loading copies refuse the same way; with the indexes disabled the rows go in unchecked.
  T.DisableIndexes();
  Ajouter(T, "a", "un", 1);
  T.EnableIndexes();
  EXPECT_EQ(T.RecordCount(), 7);
}

// Records posted out of key order under a unique index: every duplicate is caught whether its twin is among
// the sorted records or still waiting to be merged, and the order reads right afterwards.
TEST(MemTableCles, DoublonsParmiDesLignesEnAttente) {
  TMemTable t;
  t.FieldDefs().Add("K", ftInteger);
  t.AddIndex("PK", "K", ixPrimary | ixUnique);
  t.SetIndexName("PK");
  t.Open();
  int refus = 0;
  for (int i = 0; i < 3000; ++i) {
    const int k = (i * 7919) % 2000;  // every key of 0..1999 once, then 1000 of them again
    t.Append();
    t.FieldByName("K").SetAsInteger(k);
    try {
      t.Post();
    } catch (const EDatabaseError&) {
      ++refus;
      t.Cancel();
    }
  }
  EXPECT_EQ(refus, 1000);
  EXPECT_EQ(t.RecordCount(), 2000);
  t.First();
  for (int k = 0; k < 2000; ++k, t.Next()) ASSERT_EQ(t.FieldByName("K").AsInteger(), k);
}

// Index fields written "NAME:D" sort downwards: in a definition (kept without the modifier, joining the
// descending fields) and in a sort by field names; an unknown modifier is refused.
TEST_F(TableTest, ModificateurDescendantDansLesChamps) {
  T.AddIndex("TRI", "NUM:D;CODE", 0);
  EXPECT_EQ(T.IndexDefs().Find("TRI").Fields(), "NUM;CODE");
  EXPECT_EQ(T.IndexDefs().Find("TRI").DescFields(), "NUM");
  T.SetIndexName("TRI");
  EXPECT_EQ(Codes(T), "C,B,A,a");
  T.AddIndex("TRI2", "NUM:d;CODE:D", 0, "LIB");
  T.SetIndexName("TRI2");
  EXPECT_EQ(Codes(T), "C,B,a,A");
  T.SetIndexFieldNames("NUM;CODE:D");
  EXPECT_EQ(Codes(T), "a,A,B,C");
  EXPECT_EQ(T.CurrentIndexDef(), nullptr);
  EXPECT_TRUE(T.FindKey({2}));
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "B");
  EXPECT_EQ(MessageDe([&] { T.AddIndex("X", "NUM:Z", 0); }), "Modificateur de champ d'index inconnu : 'NUM:Z'");
  EXPECT_EQ(T.IndexDefs().IndexOf("X"), -1);
  EXPECT_THROW(T.SetIndexFieldNames("CODE:A"), EDatabaseError);
}

// Versions kept while EnableVersioning is on: the values before the first change of an edited row, the mark
// of an inserted row, the deleted rows as they were; CheckPoint drops them; off, nothing is kept.
TEST_F(TableTest, VersionsDesEnregistrements) {
  T.AddIndex("CODE", "CODE", 0);
  T.SetIndexName("CODE");
  ASSERT_TRUE(T.FindKey({"B"}));
  T.Edit();
  T.FieldByName("LIB").SetAsString("sans version");
  T.Post();
  EXPECT_EQ(T.UpdateStatus(), usUnmodified);
  EXPECT_EQ(T.OldValue(T.FieldByName("LIB")), Variant("sans version"));

  T.SetEnableVersioning(true);
  for (const char* lib : {"premier", "second"}) {
    T.Edit();
    T.FieldByName("LIB").SetAsString(lib);
    T.Post();
  }
  EXPECT_EQ(T.UpdateStatus(), usModified);
  EXPECT_EQ(T.OldValue(T.FieldByName("LIB")), Variant("sans version"));
  EXPECT_EQ(T.FieldByName("LIB").AsString(), "second");
  Ajouter(T, "N", "nouveau", 5);
  ASSERT_TRUE(T.FindKey({"N"}));
  EXPECT_EQ(T.UpdateStatus(), usInserted);
  EXPECT_EQ(T.OldValue(T.FieldByName("LIB")), Variant::Null());
  T.Delete();  // an inserted row leaves no version
  ASSERT_TRUE(T.FindKey({"B"}));
  T.Delete();
  ASSERT_TRUE(T.FindKey({"C"}));
  T.Delete();
  ASSERT_EQ(T.DeletedVersions().size(), 2u);
  EXPECT_EQ(T.DeletedVersions()[0][1], Variant("sans version"));
  EXPECT_EQ(T.DeletedVersions()[1][0], Variant("C"));
  EXPECT_EQ(Codes(T), "A,a");

  T.CheckPoint();
  EXPECT_TRUE(T.DeletedVersions().empty());
  T.First();
  EXPECT_EQ(T.UpdateStatus(), usUnmodified);
  T.SetEnableVersioning(false);
  T.Delete();
  EXPECT_TRUE(T.DeletedVersions().empty());
  T.SetEnableVersioning(true);
  T.Edit();
  T.FieldByName("NUM").SetAsInteger(8);
  T.Post();
  T.EmptyTable();
  EXPECT_TRUE(T.DeletedVersions().empty());
}

// ---- Filters ---------------------------------------------------------------------------------------------

TEST(MemTableFiltre, Expressions) {
  // Rows as the structure tables hold them.
  TMemTable t;
  t.FieldDefs().Add("TABLE", ftString, 50);
  t.FieldDefs().Add("PROP", ftString, 1);
  t.FieldDefs().Add("NUM", ftInteger);
  t.FieldDefs().Add("MONTANT", ftCurrency);
  t.FieldDefs().Add("DATE", ftDateTime);
  t.FieldDefs().Add("ACTIF", ftBoolean);
  t.Open();
  struct Ligne { const char* Table; const char* Prop; int Num; const char* Montant; const char* Date; bool Actif; };
  for (const Ligne& l : std::vector<Ligne>{{"X", "P", 1, "1,5", "01/03/2024", true},
                                           {"X", "U", 2, "-3", "02/03/2024", false},
                                           {"X", "I", 3, "10", "", true},
                                           {"Y", "P", 4, "0", "31/12/2023", false},
                                           {"x", "U", 5, "2,25", "01/03/2024 10:00", true}}) {
    t.Append();
    t.FieldByName("TABLE").SetAsString(l.Table);
    t.FieldByName("PROP").SetAsString(l.Prop);
    t.FieldByName("NUM").SetAsInteger(l.Num);
    t.FieldByName("MONTANT").SetAsString(l.Montant);
    t.FieldByName("DATE").SetAsString(l.Date);
    t.FieldByName("ACTIF").SetAsBoolean(l.Actif);
    t.Post();
  }
  struct Cas {
    const char* Filtre;
    TFilterOptions Options;
    const char* Attendu;  // NUM of the visible rows
  };
  const std::vector<Cas> cas = {
      {"TABLE = 'X' AND (PROP = 'P' OR PROP = 'U')", 0, "1,2"},
      {"TABLE = 'X' AND (PROP = 'P' OR PROP = 'U')", foCaseInsensitive, "1,2,5"},
      {"table = \"Y\"", 0, "4"},
      {"NOT (TABLE = 'X')", 0, "4,5"},
      {"NUM >= 2 AND NUM < 4", 0, "2,3"},
      {"NUM <> 3", 0, "1,2,4,5"},
      {"MONTANT > 1.5", 0, "3,5"},
      {"MONTANT <= '1,5'", 0, "1,2,4"},
      {"DATE = '01/03/2024'", 0, "1"},
      {"DATE = NULL", 0, "3"},
      {"DATE > '01/03/2024'", 0, "2,5"},
      {"ACTIF = 'True'", 0, "1,3,5"},
      {"ACTIF = 0", 0, "2,4"},
      {"ACTIF = TRUE", 0, "1,3,5"},
      {"ACTIF = false AND NUM > 2", 0, "4"},
      {"(ACTIF = VRAI)", 0, "1,3,5"},
      {"(ACTIF = Faux)", 0, "2,4"},
      // A number against a Boolean: any other than 0 is true (the forms write True as -1).
      {"ACTIF=-1", 0, "1,3,5"},
      {"ACTIF <> -1", 0, "2,4"},
      {"PROP = 'U*'", 0, "2,5"},
      {"PROP = 'U*'", foNoPartialCompare, ""},
      {"[TABLE] = 'x' or NUM = 1", 0, "1,5"},
      {"  ", 0, "1,2,3,4,5"},
  };
  for (const Cas& c : cas) {
    t.SetFiltered(false);
    t.SetFilterOptions(c.Options);
    t.SetFilter(c.Filtre);
    t.SetFiltered(true);
    EXPECT_EQ(Codes(t, "NUM"), c.Attendu) << c.Filtre;
    EXPECT_EQ(t.RecordCount(), c.Attendu[0] ? static_cast<int>((std::string(c.Attendu).size() + 1) / 2) : 0) << c.Filtre;
  }
  // Bad texts raise when they come into force and leave the previous filter in place.
  t.SetFilterOptions(0);
  t.SetFilter("NUM = 1");
  for (const char* mauvais : {"NUM = ", "NUM = 'abc", "INCONNU = 1", "NUM = 1 AND", "(NUM = 1", "NUM 1", "NUM = 'x'",
                              "NUM = 1 ; DROP"}) {
    EXPECT_THROW(t.SetFilter(mauvais), EDatabaseError) << mauvais;
    EXPECT_EQ(t.Filter(), "NUM = 1");
  }
  EXPECT_EQ(MessageDe([&] { t.SetFilter("INCONNU = 1"); }),
            "Expression de filtre incorrecte (champ 'INCONNU' non trouvé) : INCONNU = 1");
  std::string profond(5000, '(');
  EXPECT_THROW(t.SetFilter(profond), EDatabaseError);
  // A very long run of conditions is one flat node, not a deep tree.
  std::string long_ = "NUM >= 0";
  for (int i = 0; i < 30000; ++i) long_ += " AND NUM >= 0";
  t.SetFilter(long_);
  EXPECT_EQ(t.RecordCount(), 5);
  t.SetFilter("NUM = 1");
  // OnFilterRecord adds its own condition, reading the filtered row through the fields.
  t.SetOnFilterRecord([](TMemTable& d, bool& accepte) {
    EXPECT_EQ(d.State(), dsFilter);
    accepte = d.FieldByName("ACTIF").AsBoolean();
  });
  t.SetFilter("TABLE = 'X'");
  EXPECT_EQ(Codes(t, "NUM"), "1,3");
  // Rows posted under a filter appear or not according to it.
  t.Append();
  t.FieldByName("TABLE").SetAsString("X");
  t.FieldByName("NUM").SetAsInteger(6);
  t.FieldByName("ACTIF").SetAsBoolean(true);
  t.Post();
  t.Append();
  t.FieldByName("TABLE").SetAsString("Z");
  t.FieldByName("NUM").SetAsInteger(7);
  t.Post();
  EXPECT_EQ(Codes(t, "NUM"), "1,3,6");
  // Clearing the handler through its setter (as saving and clearing the events does) is noticed at once.
  t.SetOnFilterRecord(nullptr);
  EXPECT_EQ(t.RecordCount(), 4);
  t.SetFiltered(false);
  EXPECT_EQ(t.RecordCount(), 7);
}

// ---- Master and detail -----------------------------------------------------------------------------------

TEST(MemTableMaitreDetail, LeDetailSuitLeCurseurDuMaitre) {
  TMemTable maitre;
  maitre.FieldDefs().Add("JNL", ftString, 4);
  maitre.Open();
  for (const char* j : {"AC", "VT", "BQ"}) AjouterValeurs(maitre, {{"JNL", j}});
  TDataSource source;
  source.SetDataSet(&maitre);

  TMemTable detail;
  detail.FieldDefs().Add("JOURNAL", ftString, 4);
  detail.FieldDefs().Add("LIGNE", ftInteger);
  detail.AddIndex("JNL_LIGNE", "JOURNAL;LIGNE", 0);
  detail.SetIndexName("JNL_LIGNE");
  detail.Open();
  for (int i = 0; i < 9; ++i) {
    detail.Append();
    detail.FieldByName("JOURNAL").SetAsString(i % 3 == 0 ? "AC" : (i % 3 == 1 ? "VT" : "ac"));
    detail.FieldByName("LIGNE").SetAsInteger(10 - i);
    detail.Post();
  }
  int changements = 0, etats = 0;
  detail.AfterScroll = [&](TMemTable&) { ++changements; };
  source.OnStateChange = [&](TDataSource&) { ++etats; };
  detail.SetMasterFields("JNL");
  detail.SetMasterSource(&source);
  EXPECT_TRUE(detail.MasterLinkActive());
  maitre.First();
  EXPECT_EQ(Codes(detail, "LIGNE"), "4,7,10");
  maitre.Next();
  EXPECT_EQ(Codes(detail, "LIGNE"), "3,6,9");
  EXPECT_EQ(detail.RecordCount(), 3);
  maitre.Edit();
  EXPECT_EQ(etats, 1);
  maitre.Cancel();
  EXPECT_EQ(etats, 2);
  maitre.Next();
  EXPECT_TRUE(detail.IsEmpty());
  // A row added to the detail shows when it belongs to the current master row.
  detail.Append();
  detail.FieldByName("JOURNAL").SetAsString("BQ");
  detail.FieldByName("LIGNE").SetAsInteger(1);
  detail.Post();
  EXPECT_EQ(detail.RecordCount(), 1);
  // While the master's controls are disabled its moves are not followed; enabling them catches up once.
  changements = 0;
  maitre.DisableControls();
  maitre.First();
  EXPECT_EQ(detail.FieldByName("JOURNAL").AsString(), "BQ");
  maitre.EnableControls();
  EXPECT_EQ(detail.FieldByName("JOURNAL").AsString(), "AC");
  EXPECT_EQ(changements, 1);
  // Explicit detail fields; a master that closes lets every row show.
  detail.SetDetailFields("JOURNAL");
  detail.SetIndexName("");
  EXPECT_EQ(Codes(detail, "LIGNE"), "10,7,4");
  maitre.Close();
  EXPECT_FALSE(detail.MasterLinkActive());
  EXPECT_EQ(detail.RecordCount(), 10);
  // A master opened again (empty: closing freed its rows) shows no detail row until it has a current row.
  maitre.Open();
  EXPECT_EQ(detail.RecordCount(), 0);
  maitre.Append();
  maitre.FieldByName("JNL").SetAsString("VT");
  maitre.Post();
  EXPECT_EQ(Codes(detail, "LIGNE"), "9,6,3");
}

// The link's fields are found by name once; each change of what names them is followed at the next move: the
// index's fields standing for the detail fields, the master fields, another master whose fields stand elsewhere.
TEST(MemTableMaitreDetail, LeLienSuitCeQuiNommeSesChamps) {
  const auto maitreDe = [](TMemTable& t, std::vector<std::pair<std::string, TFieldType>> champs) {
    for (const auto& [nom, type] : champs) t.FieldDefs().Add(nom, type, type == ftString ? 4 : 0);
    t.Open();
    t.Append();
    t.FieldByName("A").SetAsString("x");
    t.FieldByName("B").SetAsString("y");
    t.Post();
  };
  TMemTable premier, second;
  maitreDe(premier, {{"A", ftString}, {"B", ftString}});
  maitreDe(second, {{"N", ftInteger}, {"A", ftString}, {"B", ftString}});
  second.Edit();
  second.FieldByName("A").SetAsString("y");
  second.FieldByName("B").SetAsString("x");
  second.Post();
  TDataSource source;
  source.SetDataSet(&premier);
  TMemTable detail;
  detail.FieldDefs().Add("D1", ftString, 4);
  detail.FieldDefs().Add("D2", ftString, 4);
  detail.FieldDefs().Add("L", ftInteger);
  detail.Open();
  for (const auto& [d1, d2, l] : std::initializer_list<std::tuple<const char*, const char*, int>>{
           {"x", "y", 1}, {"y", "x", 2}, {"x", "x", 3}}) {
    detail.Append();
    detail.FieldByName("D1").SetAsString(d1);
    detail.FieldByName("D2").SetAsString(d2);
    detail.FieldByName("L").SetAsInteger(l);
    detail.Post();
  }
  detail.SetIndexFieldNames("D1");
  detail.SetMasterFields("A");
  detail.SetMasterSource(&source);
  EXPECT_EQ(Codes(detail, "L"), "1,3");  // D1 = A
  detail.SetIndexFieldNames("D2");
  premier.First();
  EXPECT_EQ(Codes(detail, "L"), "2,3");  // D2 = A
  detail.SetMasterFields("B");
  EXPECT_EQ(Codes(detail, "L"), "1");  // D2 = B
  source.SetDataSet(&second);
  EXPECT_EQ(Codes(detail, "L"), "2,3");  // D2 = the second master's B
  detail.SetDetailFields("D1");
  EXPECT_EQ(Codes(detail, "L"), "3,1");  // D1 = B, in the order of D2
}

namespace {
// A master whose rows wait for their first use (as a table opened without loading), counting its field reads.
class TMaitreEnAttente : public TMemTable {
public:
  bool EnAttente = false;
  int Lectures = 0;
  bool LignesEnAttente() const override { return EnAttente; }

protected:
  const Variant& GetFieldData(const TField& Field) override {
    ++Lectures;
    return TMemTable::GetFieldData(Field);
  }
};
}  // namespace

TEST(MemTableMaitreDetail, MaitreDontLesLignesAttendentSaPremiereUtilisation) {
  TMaitreEnAttente maitre;
  maitre.FieldDefs().Add("K", ftInteger);
  maitre.Open();
  for (int k : {1, 2}) AjouterValeurs(maitre, {{"K", k}});
  TDataSource source;
  source.SetDataSet(&maitre);
  TMemTable detail;
  detail.FieldDefs().Add("K", ftInteger);
  detail.FieldDefs().Add("L", ftInteger);
  detail.Open();
  for (auto [k, l] : {std::pair{1, 10}, {2, 20}, {1, 11}}) AjouterValeurs(detail, {{"K", k}, {"L", l}});
  // Linked or told of a change, the detail never reads the waiting master: it shows no row.
  maitre.EnAttente = true;
  maitre.Lectures = 0;
  detail.SetMasterFields("K");
  detail.SetMasterSource(&source);
  EXPECT_TRUE(detail.IsEmpty());
  source.SetEnabled(false);
  source.SetEnabled(true);
  EXPECT_EQ(detail.RecordCount(), 0);
  EXPECT_EQ(maitre.Lectures, 0);
  // The rows came: the master's first move tells the detail, which follows it from then on.
  maitre.EnAttente = false;
  maitre.First();
  EXPECT_EQ(Codes(detail, "L"), "10,11");
  maitre.Next();
  EXPECT_EQ(Codes(detail, "L"), "20");
}

TEST(MemTableMaitreDetail, SourceDetruiteAvantLesTables) {
  TMemTable maitre, detail;
  maitre.FieldDefs().Add("K", ftInteger);
  detail.FieldDefs().Add("K", ftInteger);
  maitre.Open();
  detail.Open();
  {
    TDataSource source;
    source.SetDataSet(&maitre);
    detail.SetMasterFields("K");
    detail.SetMasterSource(&source);
  }
  EXPECT_EQ(detail.MasterSource(), nullptr);
  maitre.First();
  detail.First();
}

// ---- Loading from another table --------------------------------------------------------------------------

namespace {
class TTableRefusantLaCopie : public TMemTable {
public:
  bool Refuser = false;
protected:
  void CheckLoadFromDataSet() override {
    if (Refuser) throw EDatabaseError("source refusée");
  }
};
}  // namespace

TEST_F(TableTest, ChargementDepuisUneAutreTable) {
  T.FieldByName("LIB").SetDisplayLabel("Libellé");
  T.SetRecNo(2);
  TMemTable copie;
  copie.LoadFromDataSet(T, mtcpoStructure | mtcpoProperties);
  EXPECT_EQ(copie.FieldCount(), 6);
  EXPECT_EQ(copie.FieldByName("LIB").DisplayLabel(), "Libellé");
  EXPECT_EQ(Codes(copie), "B,a,C,A");
  EXPECT_EQ(T.RecNo(), 2);  // the source is back where it was
  // Appending, fields matched by name (the copy lacks NUM).
  TMemTable partielle;
  partielle.FieldDefs().Add("CODE", ftString, 10);
  partielle.FieldDefs().Add("AUTRE", ftInteger);
  partielle.Open();
  partielle.Append();
  partielle.FieldByName("CODE").SetAsString("Z");
  partielle.Post();
  partielle.LoadFromDataSet(T, mtcpoAppend);
  EXPECT_EQ(Codes(partielle), "Z,B,a,C,A");
  partielle.LoadFromDataSet(T, 0);
  EXPECT_EQ(partielle.RecordCount(), 4);
  // OnLoad can skip records.
  partielle.OnLoad = [](TMemTable& d, bool& accepte) { accepte = d.FieldByName("CODE").AsString() != "C"; };
  partielle.LoadFromDataSet(T, 0);
  EXPECT_EQ(Codes(partielle), "B,a,A");
  // The source's hook may refuse the copy.
  TTableRefusantLaCopie source;
  Structure(source);
  source.Refuser = true;
  EXPECT_THROW(partielle.LoadFromDataSet(source, 0), EDatabaseError);
  EXPECT_FALSE(source.Active());
}

// ---- Overridable steps and stored records (as the layer's datasets use them) ----------------------------

namespace {

// Records every step, counts rows its own way, tracks field writes, and completes rows on fetch the way the
// table dataset completes partially loaded rows: pages of 2 rows in the fetch direction, tagged 1.
class TTableTracee : public TMemTable {
public:
  std::vector<std::string> Journal;
  std::vector<std::string> Ecritures;
  int Completees = 0;
  bool Completer = false;

protected:
  void DoBeforeEdit() override { Journal.push_back("BeforeEdit"); TMemTable::DoBeforeEdit(); }
  void DoAfterEdit() override { Journal.push_back("AfterEdit"); TMemTable::DoAfterEdit(); }
  void DoBeforeInsert() override { Journal.push_back("BeforeInsert"); TMemTable::DoBeforeInsert(); }
  void DoAfterInsert() override { Journal.push_back("AfterInsert"); TMemTable::DoAfterInsert(); }
  void DoOnNewRecord() override { Journal.push_back("NewRecord"); TMemTable::DoOnNewRecord(); }
  void DoBeforePost() override { Journal.push_back("BeforePost"); TMemTable::DoBeforePost(); }
  void DoAfterPost() override { Journal.push_back("AfterPost"); TMemTable::DoAfterPost(); }
  void DoBeforeCancel() override { Journal.push_back("BeforeCancel"); TMemTable::DoBeforeCancel(); }
  void DoAfterCancel() override { Journal.push_back("AfterCancel"); TMemTable::DoAfterCancel(); }
  void DoBeforeDelete() override { Journal.push_back("BeforeDelete"); TMemTable::DoBeforeDelete(); }
  void DoAfterDelete() override { Journal.push_back("AfterDelete"); TMemTable::DoAfterDelete(); }
  void DoBeforeScroll() override { Journal.push_back("BeforeScroll"); TMemTable::DoBeforeScroll(); }
  void DoAfterScroll() override { Journal.push_back("AfterScroll"); TMemTable::DoAfterScroll(); }
  int GetRecordCount() override { return TMemTable::GetRecordCount() * 10; }
  void SetFieldData(TField& f, const Variant& v) override {
    Ecritures.push_back(f.FieldName() + "=" + f.AsString());  // the value before this write
    const bool lecture = f.ReadOnly();
    f.SetReadOnly(false);
    TMemTable::SetFieldData(f, v);
    f.SetReadOnly(lecture);
  }
  TGetResult GetRecord(TGetMode mode) override {
    const TGetResult r = TMemTable::GetRecord(mode);
    TEnregistrement* courant = CurrentRecord();
    if (!Completer || !courant || RecordTag(courant) == 1) return r;
    std::vector<TEnregistrement*> page{courant};
    for (int i = 0; i < 1 && (mode == gmPrior ? InternalPrior() : InternalNext()); ++i) page.push_back(CurrentRecord());
    InternalGotoRecord(courant);
    for (TEnregistrement* e : page) {
      if (RecordTag(e) == 1) continue;
      WriteStoredValue(e, FieldByName("LIB").Index(), Variant("complété " + StoredValue(e, 0).Lire<std::string>()));
      SetRecordTag(e, 1);
      ++Completees;
    }
    return r;
  }
};

}  // namespace

TEST(MemTableEtapes, OrdreDesEtapesEtCrochets) {
  TTableTracee t;
  Structure(t);
  t.Open();
  t.FieldByName("LIB").SetReadOnly(true);
  t.Append();
  t.FieldByName("CODE").SetAsString("A");
  t.FieldByName("LIB").SetAsString("lecture seule levée par le crochet");
  t.Post();
  EXPECT_EQ(t.Journal, (std::vector<std::string>{"BeforeInsert", "BeforeScroll", "NewRecord", "AfterInsert",
                                                 "AfterScroll", "BeforePost", "AfterPost"}));
  t.Journal.clear();
  t.Edit();
  t.FieldByName("CODE").SetAsString("B");
  t.Cancel();
  t.Delete();
  EXPECT_EQ(t.Journal, (std::vector<std::string>{"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel",
                                                 "BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
  EXPECT_EQ(t.Ecritures, (std::vector<std::string>{"CODE=", "LIB=", "CODE=A"}));
  Ajouter(t, "X", "", 1);
  EXPECT_EQ(t.RecordCount(), 10);
  // Error handlers: daRetry runs the step again, daAbort ends it silently.
  int essais = 0;
  t.BeforePost = [&](TMemTable&) {};
  t.OnPostError = [&](TMemTable&, const Exception&, TDataAction& action) {
    action = ++essais < 2 ? daRetry : daAbort;
  };
  t.FieldByName("NUM").SetRequired(true);
  t.Append();
  EXPECT_THROW(t.Post(), EAbort);
  EXPECT_EQ(essais, 2);
  t.Cancel();
}

TEST(MemTableEtapes, CompletionDesLignesALaLecture) {
  TTableTracee t;
  Structure(t);
  t.Open();
  for (int i = 1; i <= 5; ++i) Ajouter(t, "C" + std::to_string(i), "", i);
  t.Completer = true;
  t.First();
  EXPECT_EQ(t.Completees, 2);  // rows 1 and 2 in one page
  EXPECT_EQ(t.FieldByName("LIB").AsString(), "complété C1");
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "C1");  // the cursor came back
  t.Next();
  EXPECT_EQ(t.Completees, 2);  // already complete
  t.Next();
  EXPECT_EQ(t.Completees, 4);
  t.Last();
  EXPECT_EQ(t.Completees, 5);
  EXPECT_EQ(t.FieldByName("LIB").AsString(), "complété C5");
  // A write into a stored record keeps an index on that field in order.
  t.Completer = false;
  t.SetIndexFieldNames("LIB");
  t.First();
  TEnregistrement* premier = t.CurrentRecord();
  t.WriteStoredValue(premier, t.FieldByName("LIB").Index(), Variant("zzz"));
  t.Resync();
  t.Last();
  EXPECT_EQ(t.CurrentRecord(), premier);
  EXPECT_THROW(t.RecordTag(nullptr), EDatabaseError);
}

TEST(MemTableEtapes, MemoEcritParFluxSansPasserParSetFieldData) {
  TTableTracee t;
  t.FieldDefs().Add("CODE", ftString, 10);
  t.FieldDefs().Add("NOTE", ftWideMemo);
  t.FieldDefs().Add("IMAGE", ftBlob);
  t.Open();
  t.Append();
  t.FieldByName("CODE").SetAsString("A");
  t.Post();
  t.Ecritures.clear();
  int changements = 0;
  t.FieldByName("NOTE").OnChange = [&](TField&) { ++changements; };
  auto& note = dynamic_cast<TBlobField&>(t.FieldByName("NOTE"));
  std::istringstream texte("une longue note\nsur deux lignes");
  EXPECT_THROW(note.LoadFromStream(texte), EDatabaseError);  // browse state
  t.Edit();
  texte.seekg(0);
  note.LoadFromStream(texte);
  EXPECT_TRUE(t.Modified());
  EXPECT_EQ(changements, 1);
  EXPECT_TRUE(t.Ecritures.empty());
  t.Post();
  EXPECT_EQ(t.FieldByName("NOTE").AsString(), "une longue note\nsur deux lignes");
  std::ostringstream sortie;
  auto& image = dynamic_cast<TBlobField&>(t.FieldByName("IMAGE"));
  t.Edit();
  std::istringstream octets(std::string("\0\x01\xFF", 3));
  image.LoadFromStream(octets);
  t.Post();
  image.SaveToStream(sortie);
  EXPECT_EQ(sortie.str(), std::string("\0\x01\xFF", 3));
}

// ---- Calculated and lookup fields --------------------------------------------------------------------------

TEST(MemTableChampsCalcules, CalculEtRecherche) {
  TMemTable comptes;
  comptes.FieldDefs().Add("CPT", ftString, 10);
  comptes.FieldDefs().Add("NOM", ftString, 30);
  comptes.Open();
  comptes.Append();
  comptes.FieldByName("CPT").SetAsString("401");
  comptes.FieldByName("NOM").SetAsString("Fournisseurs");
  comptes.Post();

  TMemTable lignes;
  lignes.Fields().Add(std::make_unique<TStringField>())->SetFieldName("CPT");
  lignes.Fields().Add(std::make_unique<TCurrencyField>())->SetFieldName("DEBIT");
  TField* double_ = lignes.Fields().Add(std::make_unique<TCurrencyField>());
  double_->SetFieldName("DOUBLE");
  double_->SetFieldKind(fkCalculated);
  TField* nom = lignes.Fields().Add(std::make_unique<TStringField>());
  nom->SetFieldName("NOM");
  nom->SetFieldKind(fkLookup);
  nom->SetKeyFields("CPT");
  nom->SetLookupDataSet(&comptes);
  nom->SetLookupKeyFields("CPT");
  nom->SetLookupResultField("NOM");
  lignes.OnCalcFields = [](TMemTable& d) {
    EXPECT_EQ(d.State(), dsCalcFields);
    d.FieldByName("DOUBLE").SetAsCurrency(d.FieldByName("DEBIT").AsCurrency() + d.FieldByName("DEBIT").AsCurrency());
  };
  lignes.Open();
  lignes.Append();
  lignes.FieldByName("CPT").SetAsString("401");
  lignes.FieldByName("DEBIT").SetAsString("10,5");
  EXPECT_EQ(lignes.FieldByName("DOUBLE").AsString(), "21");  // recomputed while editing
  lignes.Post();
  lignes.First();
  EXPECT_EQ(lignes.FieldByName("NOM").AsString(), "Fournisseurs");
  EXPECT_EQ(lignes.Lookup("CPT", {"401"}, "DOUBLE"), Variant(Currency::DepuisEntier(21)));
  EXPECT_THROW(lignes.FieldByName("DOUBLE").SetAsInteger(1), EDatabaseError);  // browse state
  // Rows added while nothing computed them are computed when read for display, without moving the table.
  auto calcul = std::move(lignes.OnCalcFields);
  lignes.OnCalcFields = nullptr;
  lignes.Last();
  for (const char* debit : {"3", "4"}) {
    lignes.Append();
    lignes.FieldByName("CPT").SetAsString("401");
    lignes.FieldByName("DEBIT").SetAsString(debit);
    lignes.Post();
  }
  lignes.OnCalcFields = std::move(calcul);
  lignes.First();
  std::string lu;
  lignes.LireLigne(2, [&] { lu = lignes.FieldByName("DOUBLE").AsString() + "|" + lignes.FieldByName("NOM").AsString(); });
  EXPECT_EQ(lu, "8|Fournisseurs");
  EXPECT_EQ(lignes.RecNo(), 1);
}

// ---- Emptying, closing, locking ------------------------------------------------------------------------------

TEST_F(TableTest, ViderFermerEtVerrouiller) {
  T.SetAutoIncMax(7);
  T.Edit();
  T.EmptyTable();
  EXPECT_EQ(T.State(), dsBrowse);
  EXPECT_TRUE(T.IsEmpty());
  EXPECT_EQ(T.AutoIncMax(), 7);
  Ajouter(T, "N", "", 1);
  EXPECT_EQ(T.RecordCount(), 1);
  T.Close();
  EXPECT_EQ(T.FieldCount(), 0);  // default fields go with the close
  T.Open();
  EXPECT_EQ(T.FieldCount(), 6);
  EXPECT_TRUE(T.IsEmpty());
  T.Lock();
  T.Lock();  // the same thread may take it again
  T.Unlock();
  T.Unlock();
}

TEST_F(TableTest, RepositionnementApresEnregistrement) {
  T.AddIndex("CODE", "CODE", 0);
  T.SetIndexName("CODE");  // A,B,C,a
  T.First();
  T.Edit();
  T.FieldByName("CODE").SetAsString("Z");
  T.Post();
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "B");  // the same row number
  T.SetAutoReposition(true);
  T.First();
  T.Edit();
  T.FieldByName("CODE").SetAsString("Y");
  T.Post();
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "Y");  // the posted row, wherever it went (C,Y,Z,a)
  EXPECT_EQ(T.RecNo(), 2);
}

// Records live in blocks that grow from a few places to a thousand: every stored record is recognised at its
// address across the blocks, a deleted one is not, and the table reads back whole.
TEST(MemTableVolume, EnregistrementsReconnusDansDesBlocsCroissants) {
  TMemTable t;
  t.FieldDefs().Add("N", ftInteger);
  t.Open();
  TField& n = t.FieldByName("N");
  constexpr int N = 2100;
  std::vector<TEnregistrement*> enregs;
  for (int i = 0; i < N; ++i) {
    t.Append();
    n.SetAsInteger(i);
    t.Post();
    enregs.push_back(t.CurrentRecord());
  }
  for (TEnregistrement* e : enregs) ASSERT_TRUE(t.RecordIsStored(e));
  for (int i = 0; i < N; i += 3) {
    ASSERT_TRUE(t.Locate("N", {i}, 0));
    t.Delete();
  }
  for (int i = 0; i < N; ++i) EXPECT_EQ(t.RecordIsStored(enregs[static_cast<size_t>(i)]), i % 3 != 0) << i;
  EXPECT_EQ(t.RecordCount(), N - N / 3);
  int64_t somme = 0;
  for (t.First(); !t.Eof(); t.Next()) somme += n.AsInteger();
  int64_t attendue = 0;
  for (int i = 0; i < N; ++i) attendue += i % 3 != 0 ? i : 0;
  EXPECT_EQ(somme, attendue);
}

// ---- Size: key search and locate stay logarithmic on 100,000 rows ------------------------------------------

TEST(MemTableVolume, CentMilleLignesDixMilleRecherches) {
  TMemTable t;
  t.FieldDefs().Add("ECR", ftInteger);
  t.FieldDefs().Add("LIGNE", ftInteger);
  t.FieldDefs().Add("CPT", ftString, 10);
  t.Open();
  t.AddIndex("PK", "ECR;LIGNE", ixPrimary | ixUnique);
  t.AddIndex("CPT", "CPT;ECR", 0);
  t.SetIndexName("PK");
  TField& ecr = t.FieldByName("ECR");
  TField& ligne = t.FieldByName("LIGNE");
  TField& cpt = t.FieldByName("CPT");
  constexpr int N = 100000;
  for (int i = 0; i < N; ++i) {
    t.Append();
    ecr.SetAsInteger((i * 7919) % N);  // not in key order
    ligne.SetAsInteger(i % 3);
    cpt.SetAsString("C" + std::to_string(i % 5000));
    t.Post();
  }
  ASSERT_EQ(t.RecordCount(), N);
  // 5,000 key searches on the current index and 5,000 locates served by the other index.
  int trouves = 0;
  for (int i = 0; i < 5000; ++i) {
    trouves += t.FindKey({(i * 31) % N}) ? 1 : 0;
    trouves += t.Locate("CPT", {"C" + std::to_string(i)}, 0) ? 1 : 0;
  }
  EXPECT_EQ(trouves, 10000);
  EXPECT_TRUE(t.FindKey({42}));
  EXPECT_EQ(t.FieldByName("ECR").AsInteger(), 42);
}

// ---- Rows read for display ------------------------------------------------------------------------------

// A grid paints every row without moving the cursor nor running scroll events; the row being edited shows
// its edit buffer, a row being inserted shows just past the rows; observers of a source hear every change.
TEST_F(TableTest, LectureDeLignesSansDeplacerNiEvenement) {
  T.SetIndexFieldNames("CODE");
  T.Locate("CODE", {Variant(std::string("B"))}, 0);
  int defilements = 0;
  T.AfterScroll = [&](TMemTable&) { ++defilements; };
  T.BeforeScroll = [&](TMemTable&) { ++defilements; };
  auto ligne = [&](int i) {
    std::string r;
    T.LireLigne(i, [&] { r = T.FieldByName("CODE").AsString() + "/" + T.FieldByName("LIB").AsString(); });
    return r;
  };
  EXPECT_EQ(ligne(0) + "|" + ligne(1) + "|" + ligne(2) + "|" + ligne(3), "A/un bis|B/deux|C/trois|a/un");
  EXPECT_EQ(ligne(4), "/");
  EXPECT_EQ(T.IndexLigneCourante(), 1);
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "B");
  const TBookmark c = T.SignetLigne(2);
  EXPECT_TRUE(T.SignetLigne(4).EstVide());
  EXPECT_EQ(T.State(), dsBrowse);

  T.Edit();
  T.FieldByName("LIB").SetAsString("modifié");
  EXPECT_EQ(ligne(1), "B/modifié");
  EXPECT_EQ(ligne(2), "C/trois");
  EXPECT_EQ(T.State(), dsEdit);
  T.Cancel();
  T.Append();
  T.FieldByName("CODE").SetAsString("Z");
  EXPECT_EQ(ligne(4), "Z/");
  EXPECT_EQ(ligne(0), "A/un bis");
  T.Cancel();
  defilements = 0;
  EXPECT_EQ(ligne(3), "a/un");
  EXPECT_EQ(defilements, 0);
  T.GotoBookmark(c);
  EXPECT_EQ(T.FieldByName("CODE").AsString(), "C");

  TDataSource source;
  source.SetDataSet(&T);
  std::string vu;
  const int j1 = source.AjouterObservateur([&](TDataSource&, bool etat) { vu += etat ? "E1" : "D1"; });
  source.AjouterObservateur([&](TDataSource&, bool etat) { vu += etat ? "E2" : "D2"; });
  T.Next();
  EXPECT_EQ(vu, "D1D2");
  source.RetirerObservateur(j1);
  vu.clear();
  T.Edit();
  EXPECT_EQ(vu.substr(0, 2), "E2");
  T.Cancel();
}
