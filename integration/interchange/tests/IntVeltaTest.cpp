// The interchange file's layouts, record recognition, field reading, number/sign/date conventions and the
// record class TLigneIN, down to a write-then-read round trip of a record of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "foundation/Conversions.h"
#include "foundation/Utf8.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"

using namespace kel;

namespace {

std::string Message(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<aucune erreur>";
}

// The characters of a record at a 1-based column, as the layout tables give columns.
std::string Colonnes(const std::string& ligne, size_t debut, size_t taille) {
  return utf8::Milieu(ligne, debut - 1, taille);
}

TLigneIN Enregistrement(TLigneINType type, bool transparent) {
  TLigneIN l(type);
  l.SetTransparent(transparent);
  return l;
}

}  // namespace

// ---- Layouts --------------------------------------------------------------------------------------------------

// The record table of the file: code, layout width, number of fields.
TEST(IntVeltaStructures, LargeursEtChampsSelonLaTableDesEnregistrements) {
  struct Cas {
    TLigneINType type;
    const char* nom;
    int32_t largeur;
    size_t champs;
  };
  const Cas cas[] = {
      {lit2, "COMPTA_ENREG_TYPE_2", 942, 69},  {lit4, "COMPTA_ENREG_TYPE_4", 669, 56},
      {lit6, "COMPTA_ENREG_TYPE_6", 822, 86},  {lit7, "COMPTA_ENREG_TYPE_7", 262, 27},
      {lit8, "COMPTA_ENREG_TYPE_8", 69, 9},    {lit9, "COMPTA_ENREG_TYPE_9", 239, 28},
      {litN, "COMPTA_ENREG_TYPE_N", 76, 4},    {litD, "COMPTA_ENREG_TYPE_D", 4, 1},
      {litU, "COMPTA_ENREG_TYPE_U", 257, 3},   {litE, "COMPTA_ENREG_TYPE_E", 21, 4},
      {litB, "COMPTA_ENREG_TYPE_B", 381, 21},  {litL, "COMPTA_ENREG_TYPE_L", 1002, 3},
      {litR, "COMPTA_ENREG_TYPE_R", 71, 3},    {litQ, "COMPTA_ENREG_TYPE_Q", 129, 8},
      {litG, "COMPTA_ENREG_TYPE_G", 288, 5},   {litT, "COMPTA_ENREG_TYPE_T", 564, 28},
      {litI, "COMPTA_ENREG_TYPE_I", 365, 20},  {litA, "COMPTA_ENREG_TYPE_A", 149, 9},
      {litBAP, "COMPTA_ENREG_TYPE_BAP", 20, 4}};
  size_t total = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const TStructureIN s = StructureLigneIN(c.type);
    EXPECT_EQ(NomStructureLigneIN(c.type), c.nom);
    EXPECT_EQ(LargeurStructure(s), c.largeur);
    EXPECT_EQ(s.size(), c.champs);
    total += s.size();
    std::set<std::string_view> noms;
    for (const TChamp& champ : s) {
      EXPECT_TRUE(noms.insert(champ.Src).second) << champ.Src;
      EXPECT_GT(champ.Taille, 0);
      // A date field has one of the four formats, and the format fits the field exactly.
      if (champ.TypeValeur == tvcDate)
        EXPECT_EQ(champ.Fmt.size(), static_cast<size_t>(champ.Taille)) << champ.Src;
      else
        EXPECT_TRUE(champ.Fmt.empty()) << champ.Src;
    }
  }
  EXPECT_EQ(total, 388u);
  EXPECT_EQ(Message([] { StructureLigneIN(static_cast<TLigneINType>(19)); }), "Type de ligne inconnu.");
  EXPECT_EQ(Message([] { TLigneIN l(static_cast<TLigneINType>(42)); }), "Type de ligne inconnu.");
}

// Start columns of the tables, far into each long layout, so that a width typed wrong shows.
TEST(IntVeltaStructures, ColonnesDeDebut) {
  struct Cas {
    TStructureIN structure;
    const char* champ;
    int32_t debut;
    int32_t taille;
  };
  const Cas cas[] = {
      {COMPTA_ENREG_TYPE_2, "INT_CPT", 47, 13},        {COMPTA_ENREG_TYPE_2, "INT_DEVISE", 155, 1},
      {COMPTA_ENREG_TYPE_2, "INT_DOC_PIC_STATUT", 938, 5}, {COMPTA_ENREG_TYPE_4, "INP_DATE_REL", 662, 8},
      {COMPTA_ENREG_TYPE_6, "IND_DOS_CODE", 462, 10},  {COMPTA_ENREG_TYPE_6, "IND_SEUIL_VALIDATEURS_BAP_BAE", 822, 1},
      {COMPTA_ENREG_TYPE_7, "INJ_PSA2", 247, 16},      {COMPTA_ENREG_TYPE_9, "INR_LIB2", 190, 50},
      {COMPTA_ENREG_TYPE_B, "INQ_DATE_FRST", 374, 8},  {COMPTA_ENREG_TYPE_T, "INTIE_BAP_BAE_AUTO", 564, 1},
      {COMPTA_ENREG_TYPE_I, "INI_DEF", 365, 1},         {COMPTA_ENREG_TYPE_A, "A_TAUX", 138, 12},
      {COMPTA_ENREG_TYPE_Q, "INQTE_MAXPRIXUNI", 112, 18}, {COMPTA_ENREG_TYPE_BAP, "BAP_AUTOMATIQUE", 20, 1}};
  for (const Cas& c : cas) {
    const TPositionsLigne p = ConstruirePositions(c.structure);
    ASSERT_TRUE(p.contains(c.champ)) << c.champ;
    EXPECT_EQ(p.at(c.champ).Debut, c.debut) << c.champ;
    EXPECT_EQ(p.at(c.champ).Taille, c.taille) << c.champ;
  }
}

TEST(IntVeltaStructures, ReconnaissanceDesEnregistrements) {
  struct Cas {
    const char* ligne;
    TTypeEnregIN type;
  };
  const Cas cas[] = {{"", teiInconnu},   {"1", tei1},      {"100", tei1},    {"199", tei1},    {"2xx", tei2},
                     {"H", teiH},        {"3", tei3},      {"4S01", tei4},   {"5", tei5},      {"6", tei6},
                     {"7", tei7},        {"8", tei8},      {"9", tei9},      {"A", teiA},      {"B", teiB},
                     {"BA", teiB},       {"BAP240101", teiBAP}, {"D", teiD}, {"E", teiE},      {"G", teiG},
                     {"I", teiI},        {"L", teiL},      {"N", teiN},      {"O texte", teiO}, {"Q", teiQ},
                     {"R", teiR},        {"T", teiT},      {"U", teiU},      {"V8", teiV8},    {"V9", teiV9},
                     {"V", teiInconnu},  {"V7", teiInconnu}, {"X", teiInconnu}, {"b", teiInconnu}, {" 2", teiInconnu}};
  for (const Cas& c : cas) EXPECT_EQ(TypeEnregistrementIN(c.ligne), c.type) << '"' << c.ligne << '"';

  TLigneINType type = litD;
  EXPECT_TRUE(LigneINTypeDeEnregistrement(teiH, type));
  EXPECT_EQ(type, lit2);
  EXPECT_TRUE(LigneINTypeDeEnregistrement(teiBAP, type));
  EXPECT_EQ(type, litBAP);
  for (TTypeEnregIN sansStructure : {teiInconnu, tei1, tei3, tei5, teiO, teiV8, teiV9})
    EXPECT_FALSE(LigneINTypeDeEnregistrement(sansStructure, type)) << static_cast<int>(sansStructure);
}

// ---- Reading fields -------------------------------------------------------------------------------------------

TEST(IntVeltaLecture, ChampsDUneLigne) {
  // Bytes of the file: 0x82 is "é" and 0x80 "€" in the OEM reading; in the ANSI reading 0x82 is "‚".
  const std::string ligne = std::string("2  AB  ") + "X\x82\x80\t " + "\t#z";
  struct Cas {
    int32_t debut, taille;
    bool oem, conversion;
    const char* attendu;
  };
  const Cas cas[] = {
      {2, 6, true, true, "  AB"},            // leading spaces kept, trailing ones cut
      {8, 5, true, true, "Xé€"},             // trailing tab and space cut, OEM reading
      {8, 5, false, true, "X €"},            // ANSI reading "X‚€" cleaned
      {8, 5, true, false, "X‚€"},            // no conversion: the ANSI reading
      {13, 3, true, true, "\t#z"},           // conversion keeps what the OEM code page has
      {13, 3, false, true, "  z"},           // the cleaning turns tab and "#" into spaces
      {14, 10, true, true, "#z"},            // the line ends inside the field
      {20, 4, true, true, ""},               // beyond the end of the line
      {4, 4, true, true, "AB"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(LireChampPosition(ligne, TPositionLigne{c.debut, c.taille}, c.oem, c.conversion), c.attendu)
        << c.debut << " " << c.oem << c.conversion;
}

TEST(IntVeltaLecture, ChampRogneCommeLaLecturePuisTrimVue) {
  // Blanks past a word of eight spaces, a tab among them, control characters, NULs, OEM bytes, a line that ends
  // inside the field: the entry reader's value is the field read with conversion, then trimmed on both sides.
  const std::string ligne = std::string("  AB") + std::string(17, ' ') + "\tCD   \t" + std::string(9, ' ') + "|" +
                            std::string("\0\0E\0F ", 6) + "|" + "\x01 G\x82\x80 " + "|" + " \t " + std::string(16, ' ') +
                            "|" + "H I";
  ASSERT_GT(ligne.size(), 60u);
  for (const bool oem : {true, false})
    for (int32_t debut = 1; debut <= static_cast<int32_t>(ligne.size()) + 1; ++debut)
      for (const int32_t taille : {1, 3, 8, 9, 16, 17, 25, 40}) {
        const TPositionLigne position{debut, taille};
        const std::string lu = LireChampPosition(ligne, position, oem, true);
        EXPECT_EQ(LireChampRogne(ligne, position, oem), std::string(TrimVue(lu)))
            << debut << " " << taille << " " << oem;
      }
  EXPECT_EQ(LireChampRogne(ligne, TPositionLigne{1, 21}, true), "AB");
  EXPECT_EQ(LireChampRogne(ligne, TPositionLigne{0, 4}, true), "");
  EXPECT_EQ(LireChampRogne(ligne, TPositionLigne{3, 0}, true), "");
}

TEST(IntVeltaLecture, LigneCourteParIndiceEtParNom) {
  // 14 characters read as an entry line: every field from INT_LIB (column 15) on is empty.
  const std::string ligne = "201240305AB123";
  std::string v;
  ASSERT_EQ(COMPTA_ENREG_TYPE_2[4].Src, "INT_LIB");
  for (size_t i = 4; i < COMPTA_ENREG_TYPE_2.size(); ++i) {
    v = "x";
    ExtraireChamp(ligne, static_cast<int>(i), COMPTA_ENREG_TYPE_2, v, true, true);
    EXPECT_EQ(v, "") << COMPTA_ENREG_TYPE_2[i].Src;
  }
  ExtraireChampOEM(ligne, 2, COMPTA_ENREG_TYPE_2, v);
  EXPECT_EQ(v, "240305");
  LireChampParNom(ligne, "INT_PIE", COMPTA_ENREG_TYPE_2, v, true, true);
  EXPECT_EQ(v, "AB123");
  v = "x";
  LireChampParNom(ligne, "INT_ABSENT", COMPTA_ENREG_TYPE_2, v, true, true);
  EXPECT_EQ(v, "");
  EXPECT_THROW(ExtraireChampOEM(ligne, 69, COMPTA_ENREG_TYPE_2, v), ERangeError);
  EXPECT_THROW(ExtraireChampOEM(ligne, -1, COMPTA_ENREG_TYPE_2, v), ERangeError);
}

// ---- Number, sign and date conventions ------------------------------------------------------------------------

TEST(IntVeltaConventions, NombresSignes) {
  const std::pair<int64_t, const char*> ecrits[] = {
      {0, "0"}, {5, "5"}, {-1234, "123t"}, {-10, "1p"}, {-9, "y"}, {1234567, "1234567"},
      {INT64_MIN, "922337203685477580x"}, {INT64_MAX, "9223372036854775807"}};
  for (const auto& [valeur, texte] : ecrits) EXPECT_EQ(TLigneIN::ConvertirEntierNegatif(valeur), texte) << valeur;

  const std::pair<const char*, const char*> decodes[] = {
      {"0000012p", "-00000120"}, {"", "0"}, {"   ", "0"}, {"-15", "-15"}, {"00000000123t", "-000000001234"},
      {"000000012345", "000000012345"}, {"y", "-9"}};
  for (const auto& [texte, signe] : decodes) EXPECT_EQ(DecoderNombreIN(texte), signe) << texte;
  // Digits beyond the largest real do not read as a number: they take the sign as any other unread text.
  const std::string largest = "1" + std::string(307, '0'), beyond = std::string(309, '9');
  EXPECT_EQ(DecoderNombreIN(largest), largest);
  EXPECT_EQ(DecoderNombreIN(beyond), "-" + beyond);
  EXPECT_EQ(DecoderNombreIN("12 "), "12 ");

  EXPECT_EQ(LireMontantIN("00000000123t"), Currency::DepuisBrut(-123400));
  EXPECT_EQ(LireMontantIN("000000012345"), Currency::DepuisBrut(1234500));
  EXPECT_EQ(LireMontantIN(""), Currency());
  EXPECT_THROW(LireMontantIN("12a"), EConvertError);
}

TEST(IntVeltaConventions, Dates) {
  struct Cas {
    const char* texte;
    const char* fmt;
    TDateTime attendu;
  };
  const Cas cas[] = {
      {"800101", "yymmdd", EncodeDate(2080, 1, 1)},  {"810101", "yymmdd", EncodeDate(1981, 1, 1)},
      {"000229", "yymmdd", EncodeDate(2000, 2, 29)}, {"991231", "yymmdd", EncodeDate(1999, 12, 31)},
      {"000000", "yymmdd", 0},                        {"", "yymmdd", 0},
      {"      ", "yymmdd", 0},                        {"00000000", "yyyymmdd", 0},
      {"20240229", "yyyymmdd", EncodeDate(2024, 2, 29)}, {"202403", "yyyymm", EncodeDate(2024, 3, 1)},
      {"20240305143005", "yyyymmddhhmmss", EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 5, 0)}};
  for (const Cas& c : cas) EXPECT_DOUBLE_EQ(LireDateIN(c.texte, c.fmt), c.attendu) << c.texte;
  for (const char* faux : {"20241332", "2024022", "80A101", "-80101"})
    EXPECT_THROW(LireDateIN(faux, std::string_view(faux).size() == 6 ? "yymmdd" : "yyyymmdd"), EConvertError)
        << faux;
}

// ---- TLigneIN ---------------------------------------------------------------------------------------------------

TEST(TLigneIN, ValeurHorsMasque) {
  TLigneIN stricte = Enregistrement(lit2, false);
  EXPECT_EQ(Message([&] { stricte.ValoriserChamp("INT_DC", 5); }),
            "La valeur affectée au champ INT_DC ne respecte pas le masque \"^(?:0|1|2|3)$\"défini dans la structure.");

  // Transparent: the field takes its (empty) default and a number field writes it as "0".
  TLigneIN souple = Enregistrement(lit2, true);
  souple.ValoriserChamp("INT_DC", 5);
  EXPECT_EQ(Colonnes(souple.ValeurLigne(), 60, 1), "0");
  // A mask whose default is not empty: the payment mode of a due date falls back to "R".
  TLigneIN echeance = Enregistrement(litE, true);
  echeance.ValoriserChamp("INE_REG", std::string("Z"));
  EXPECT_EQ(Colonnes(echeance.ValeurLigne(), 20, 2), "R ");
  // An empty alternative and a single space are allowed where the layout says so.
  stricte.ValoriserChamp("INT_REG", std::string(""));
  stricte.ValoriserChamp("INT_REG", std::string(" "));
  stricte.ValoriserChamp("INT_LP1", std::string("*"));
  EXPECT_THROW(stricte.ValoriserChamp("INT_LP1", std::string("**")), ELigneIN);
}

TEST(TLigneIN, LargeursTexteEtNombre) {
  TLigneIN l = Enregistrement(lit2, false);
  // A text is cut to its width, counted in characters.
  const std::string long40 = "é€" + std::string(38, 'x');
  l.ValoriserChamp("INT_LIB", long40);
  l.ValoriserChamp("INT_MT", -1234);
  l.ValoriserChamp("INT_CPT", std::string("X"));
  l.ValoriserChamp("INT_DC", 1);
  const std::string ligne = l.ValeurLigne();
  EXPECT_EQ(Colonnes(ligne, 15, 32), utf8::Debut(long40, 32));
  EXPECT_EQ(Colonnes(ligne, 61, 12), "00000000123t");

  // A number does not fit: an error, or the default with Transparent.
  EXPECT_EQ(Message([&] { l.ValoriserChamp("INT_JL", 123); }),
            "La longueur de la valeur affectée au champ INT_JL dépasse celle définie dans la structure (3 pour 2 "
            "attendue).");
  l.SetTransparent(true);
  l.ValoriserChamp("INT_JL", 123);
  l.ValoriserChamp("INT_ANCIEN", int64_t{123456});
  EXPECT_EQ(Colonnes(l.ValeurLigne(), 2, 2), "00");
  EXPECT_EQ(Colonnes(l.ValeurLigne(), 156, 4), "0000");
}

TEST(TLigneIN, TypeEtNomToujoursControles) {
  for (bool transparent : {false, true}) {
    TLigneIN l = Enregistrement(lit2, transparent);
    EXPECT_EQ(Message([&] { l.ValoriserChamp("INT_LIB", 12); }),
              "Le type de la valeur affectée au champ INT_LIB ne correspond pas au type défini dans la structure.");
    EXPECT_EQ(Message([&] { l.ValoriserChamp("INT_DAT", std::string("240101")); }),
              "Le type de la valeur affectée au champ INT_DAT ne correspond pas au type défini dans la structure.");
    EXPECT_EQ(Message([&] { l.ValoriserChamp("INT_MT", EncodeDate(2024, 1, 1)); }),
              "Le type de la valeur affectée au champ INT_MT ne correspond pas au type défini dans la structure.");
    EXPECT_EQ(Message([&] { l.ValoriserChamp("IND_NOM", std::string("x")); }),
              "Le champ IND_NOM n'est pas présent dans la structure du type");
  }
  // Names are found without regard to letter case.
  TLigneIN l = Enregistrement(lit2, true);
  l.ValoriserChamp("int_pie", std::string("P1"));
  EXPECT_EQ(Colonnes(l.ValeurLigne(), 10, 5), "P1   ");
}

TEST(TLigneIN, ObligatoiresDefautsEtCondition) {
  // Account "X" lifts date, journal and currency; the defaults still apply.
  TLigneIN l = Enregistrement(lit2, false);
  l.ValoriserChamp("INT_CPT", std::string("X"));
  l.ValoriserChamp("INT_DC", 0);
  std::string ligne;
  ASSERT_NO_THROW(ligne = l.ValeurLigne());
  EXPECT_EQ(utf8::Longueur(ligne), 942u);
  EXPECT_EQ(Colonnes(ligne, 1, 1), "2");
  EXPECT_EQ(Colonnes(ligne, 2, 2), "00");
  EXPECT_EQ(Colonnes(ligne, 4, 6), "000000");
  EXPECT_EQ(Colonnes(ligne, 125, 4), "    ");
  EXPECT_EQ(Colonnes(ligne, 155, 1), "E");
  EXPECT_EQ(Colonnes(ligne, 82, 1), "0");

  // Any other account: the first mandatory field missing is named.
  l.ValoriserChamp("INT_CPT", std::string("G401000"));
  EXPECT_EQ(Message([&] { l.ValeurLigne(); }), "Le champ obligatoire INT_DAT n'a pas été renseigné.");
  l.ValoriserChamp("INT_DAT", EncodeDate(2024, 3, 5));
  EXPECT_EQ(Message([&] { l.ValeurLigne(); }), "Le champ obligatoire INT_JAL n'a pas été renseigné.");
  l.ValoriserChamp("INT_JAL", std::string("AC"));
  ligne = l.ValeurLigne();
  EXPECT_EQ(Colonnes(ligne, 4, 6), "240305");
  EXPECT_EQ(Colonnes(ligne, 125, 4), "AC  ");

  // Transparent: a missing mandatory value gives a blank field.
  // Cleared, the account is blank again, so the date is the first missing field.
  l.RAZLigne();
  EXPECT_EQ(Message([&] { l.ValeurLigne(); }), "Le champ obligatoire INT_DAT n'a pas été renseigné.");
  l.SetTransparent(true);
  ligne = l.ValeurLigne();
  EXPECT_EQ(Colonnes(ligne, 47, 13), std::string(13, ' '));
  EXPECT_EQ(Colonnes(ligne, 60, 1), "0");
}

TEST(TLigneIN, Dates) {
  TLigneIN l = Enregistrement(lit6, true);
  l.ValoriserChamp("IND_DEX", 0.0);
  l.ValoriserChamp("IND_FEX", EncodeDate(2024, 12, 31));
  EXPECT_EQ(Colonnes(l.ValeurLigne(), 125, 8), "00000000");
  EXPECT_EQ(Colonnes(l.ValeurLigne(), 133, 8), "20241231");
  TLigneIN e = Enregistrement(lit2, true);
  e.ValoriserChamp("INT_DOC_PIC_DT", EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
  e.ValoriserChamp("INT_RAPDOR", EncodeDate(2023, 11, 30));
  e.ValoriserChamp("INT_ECH", EncodeDate(1999, 1, 2));
  const std::string ligne = e.ValeurLigne();
  EXPECT_EQ(Colonnes(ligne, 924, 14), "20240305140709");
  EXPECT_EQ(Colonnes(ligne, 160, 6), "202311");
  EXPECT_EQ(Colonnes(ligne, 73, 6), "990102");
}

// A text typed on several lines stays in its record: read back, the file holds the note's record and the
// entry's closing line, not a third record made of the note's second line (here a "3" closing the entry early).
TEST(TLigneIN, FinDeLigneDansUnTexte) {
  std::ostringstream fichier;
  TEcrivainIN ecrivain(fichier);
  TLigneIN note = Enregistrement(litL, false);
  note.ValoriserChamp("INL_EL", std::string("E"));
  note.ValoriserChamp("INL_NOTE", std::string("Loyer\r\n3 mois\rréglé\nle 5"));
  note.EcrireLigne(ecrivain);
  TLigneIN piece = Enregistrement(litG, false);
  piece.ValoriserChamp("ING_EL", std::string("L"));
  piece.ValoriserChamp("ING_PIECE", std::string("/pieces/\n6 2024.pdf"));
  std::ostringstream flux;
  piece.EcrireLigne(flux);
  ecrivain.EcrireLigne("3");
  ecrivain.Fermer();
  EXPECT_EQ(flux.str().find('\n'), flux.str().size() - 1);

  std::istringstream entree(fichier.str());
  TLecteurIN lecteur(entree);
  std::string ligne, valeur;
  ASSERT_TRUE(lecteur.LireLigne(ligne));
  EXPECT_EQ(TypeEnregistrementIN(ligne), teiL);
  EXPECT_EQ(ligne.size(), 1002u);
  LireChampParNom(ligne, "INL_NOTE", COMPTA_ENREG_TYPE_L, valeur, true, true);
  EXPECT_EQ(valeur, "Loyer  3 mois réglé le 5");
  ASSERT_TRUE(lecteur.LireLigne(ligne));
  EXPECT_EQ(TypeEnregistrementIN(ligne), tei3);
  EXPECT_FALSE(lecteur.LireLigne(ligne));
}

// ---- Round trip -------------------------------------------------------------------------------------------------

namespace {

// The value written into a field for the round trip, and what reading it back must give.
struct ValeurEssai {
  std::string texte;     // text fields
  int64_t nombre = 0;    // number fields
  TDateTime date = 0;    // date fields, as written
  TDateTime relue = 0;   // date fields, as read back
};

int64_t Puissance10(int n) {
  int64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

ValeurEssai ValeurPour(const TChamp& champ) {
  ValeurEssai v;
  std::string premiere;  // first allowed value, when the field has a mask
  if (!champ.Regexp.empty()) {
    premiere = std::string(champ.Regexp.substr(0, champ.Regexp.find('|')));
    if (premiere.starts_with("\\")) premiere.erase(0, 1);
  }
  switch (champ.TypeValeur) {
    case tvcAlphaNumerique:
      v.texte = !premiere.empty() ? premiere : utf8::Debut("Zoé € " + std::string(champ.Src) + " ça", champ.Taille);
      break;
    case tvcNumerique:
      if (!premiere.empty())
        v.nombre = StrToInt64(premiere);
      else
        // As many digits as the field holds (a negative number takes no more room), up to 18.
        v.nombre = -(Puissance10(std::min(champ.Taille, 18) - 1) + 3);
      break;
    case tvcDate:
      v.date = EncodeDate(2024, 3, 5) + (champ.Fmt.size() == 14 ? EncodeTime(14, 30, 5, 0) : 0);
      v.relue = champ.Fmt == "yyyymm" ? EncodeDate(2024, 3, 1) : v.date;
      break;
  }
  return v;
}

}  // namespace

TEST(TLigneIN, AllerRetourDeChaqueTypeAvecAccentsEtEuro) {
  std::ostringstream fichier;
  TEcrivainIN ecrivain(fichier);
  for (int t = 0; t < NbLigneINType; ++t) {
    const TLigneINType type = static_cast<TLigneINType>(t);
    TLigneIN l = Enregistrement(type, false);
    for (const TChamp& champ : StructureLigneIN(type)) {
      const ValeurEssai v = ValeurPour(champ);
      const std::string nom(champ.Src);
      if (champ.TypeValeur == tvcAlphaNumerique) l.ValoriserChamp(nom, v.texte);
      if (champ.TypeValeur == tvcNumerique) l.ValoriserChamp(nom, v.nombre);
      if (champ.TypeValeur == tvcDate) l.ValoriserChamp(nom, v.date);
    }
    if (type == litD) l.ValoriserChamp("INDE_CODE", std::string("D€é"));
    l.EcrireLigne(ecrivain);
  }
  ecrivain.Fermer();

  std::istringstream entree(fichier.str());
  TLecteurIN lecteur(entree);
  std::string ligne, valeur;
  for (int t = 0; t < NbLigneINType; ++t) {
    const TLigneINType type = static_cast<TLigneINType>(t);
    SCOPED_TRACE(NomStructureLigneIN(type));
    ASSERT_TRUE(lecteur.LireLigne(ligne));
    // One byte a character in the OEM code page; "€" is byte 0x80 and "é" 0x82.
    const TStructureIN s = StructureLigneIN(type);
    EXPECT_EQ(ligne.size(), static_cast<size_t>(LargeurStructure(s)));
    TLigneINType reconnu;
    ASSERT_TRUE(LigneINTypeDeEnregistrement(TypeEnregistrementIN(ligne), reconnu));
    EXPECT_EQ(reconnu, type);
    for (size_t i = 0; i < s.size(); ++i) {
      SCOPED_TRACE(std::string(s[i].Src));
      ExtraireChampOEM(ligne, static_cast<int>(i), s, valeur);
      ValeurEssai v = ValeurPour(s[i]);
      if (type == litD) v.texte = "D€é";
      switch (s[i].TypeValeur) {
        case tvcAlphaNumerique: EXPECT_EQ(valeur, Trim(v.texte)); break;
        case tvcNumerique: EXPECT_EQ(StrToInt64(DecoderNombreIN(valeur)), v.nombre); break;
        case tvcDate: EXPECT_DOUBLE_EQ(LireDateIN(valeur, s[i].Fmt), v.relue); break;
      }
    }
  }
  EXPECT_FALSE(lecteur.LireLigne(ligne));
  EXPECT_NE(fichier.str().find("Zo\x82 \x80"), std::string::npos);
}
