/*
 * Prepares the attendance sheet of a general meeting: it fills the work table TMP_PRESENCE from
 * the associates, totals it, and puts the totals in words into the sheet's closing text.
 * RemplirTablePresence must run first, since TotauxPresence reads the table it creates. The totals
 * then go to RemplacerChampsPresence, which works on plain or rich text. The decision date is kept
 * apart from this, in the first DIVIDENDE record of the dossier.
 */
#include "yearend/partners/FeuillePresenceAG.h"

#include <memory>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "yearend/partners/LectureAssocies.h"

namespace kel {

// The bracketed codes must be spelled exactly as in the table of RemplacerChampsPresence; a code
// unknown there stays in the text as typed.
const char* const TexteDefautFeuillePresence =
    "Certifiée sincère et véritable, la feuille de présence à laquelle sont annexés [NbPouvoirs] pouvoir(s) et [NbFormulaires] "
    "formulaire(s) de vote par correspondance, arrêtée à [NbTotalMandats] actionnaires présents ou représentés, possédant ensemble "
    "[NbTotalActionsRepresentes] parts ou actions.\r\n\r\n\r\n      Le président                            Les scrutateurs         "
    "                   Le secrétaire\r\n\r\n";
const char* const MsgAucunAssociePresence = "Il n'y a aucun associé";
const char* const MsgAucuneDateDecision = "Il n'y a aucune date de décision";
const char* const MsgTexteTropLongPresence =
    "Le texte saisi dépasse la taille maximale autorisée !\r\nImpossible d'enregistrer les données.\r\n\r\nVoulez-vous fermer la fenêtre "
    "sans enregistrer ?";

namespace {

std::string TextePresence(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }

// Morale selects the list: EDI_TFJ for a legal person, EDI_TITRE for a natural one. The code is
// put in upper case before the search, and a blank or unknown code gives an empty title.
std::string TitrePresence(const std::string& Code, bool Morale) {
  if (Trim(Code).empty()) return {};
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", std::string("SELECT EDI_LIB FROM ") + (Morale ? "EDI_TFJ" : "EDI_TITRE") +
                                                                         " WHERE EDI_CODE = " + TextePresence(UpperCase(Code)));
  return q->Eof() ? std::string() : q->FieldByName("EDI_LIB").AsString();
}

// The text cut to the column's width (in characters).
std::string Couper(const std::string& T, size_t Longueur) { return utf8::Debut(T, Longueur); }

// RTF takes a signed 16-bit number after the escape, so codes above 32767 are written as
// negatives: 233 (é) stays 233, while 64257 becomes -1279. The question mark is what a reader
// without Unicode support shows instead.
std::string EchapperRTFPresence(const std::string& T) {
  std::string r;
  // The loop has no increment of its own: utf8::Lire moves p past the character it reads.
  for (size_t p = 0; p < T.size();) {
    const char32_t c = utf8::Lire(T, p);
    if (c < 128) r += static_cast<char>(c);
    else r += "\\u" + std::to_string(c > 32767 ? static_cast<int32_t>(c) - 65536 : static_cast<int32_t>(c)) + "?";
  }
  return r;
}

}  // namespace

// Rebuilds the table from nothing, so anything entered in a previous sheet is lost. It returns the
// number of associates; with none the table still exists, empty.
int32_t RemplirTablePresence() {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_PRESENCE");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_PRESENCE (PRE_CODE COUNTER, PRE_RS TEXT(75), PRE_ADRESSE1 TEXT(32), PRE_ADRESSE2 TEXT(32), "
                            "PRE_ADRESSE3 TEXT(32), PRE_NBACTION_DETENU DOUBLE, PRE_NBACTION_REPRESENTE DOUBLE, PRE_NBMANDAT INTEGER, "
                            "PRE_SIGNATURE TEXT(1), PRE_NUMERO INTEGER)");
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_PRESENCE (PRE_CODE) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
  // The temporary database's structure file declares no work table: its columns and key are declared here, after
  // the refresh, so that the sheet's window can open a table dataset on it.
  temp.SupprimerStructureTable("TMP_PRESENCE");
  // The old declaration is removed before the columns are added again, so that a second run does
  // not declare them twice.
  temp.SupprimerStructureIndex("TMP_PRESENCE");
  // Must stay in step with the CREATE TABLE above, in names, types and text widths.
  const struct {
    const char* Champ;
    int32_t Taille;
    TFieldType Type;
  } colonnes[] = {{"PRE_CODE", 0, ftAutoInc},          {"PRE_RS", 75, ftString},
                  {"PRE_ADRESSE1", 32, ftString},      {"PRE_ADRESSE2", 32, ftString},
                  {"PRE_ADRESSE3", 32, ftString},      {"PRE_NBACTION_DETENU", 0, ftFloat},
                  {"PRE_NBACTION_REPRESENTE", 0, ftFloat}, {"PRE_NBMANDAT", 0, ftInteger},
                  {"PRE_SIGNATURE", 1, ftString},      {"PRE_NUMERO", 0, ftInteger}};
  for (const auto& c : colonnes) temp.AjouterStructureTable("TMP_PRESENCE", c.Champ, c.Taille, c.Type, true, false);
  temp.AjouterStructureIndex("TMP_PRESENCE", "PrimaryKey", "P", "C;", "PRE_CODE");
  int32_t numero = 0;
  for (const TEnregAssocie2072& a : LireEnregs2072("SELECT ASS_TITRE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_NUMV, ASS_BTQ, ASS_NATV, ASS_CPLT, "
                                                   "ASS_CP, ASS_BUR, ASS_NBPART FROM ASSOCIE ORDER BY ASS_CODE")) {
    ++numero;
    const bool morale = a.B("ASS_MORALE");
    // The title's label comes before the name, and Trim removes the leading blank when there is no
    // title. The first name is added for natural persons only.
    std::string rs = Trim(TitrePresence(a.T("ASS_TITRE"), morale) + " " + a.T("ASS_RS"));
    if (!morale) rs += " " + a.T("ASS_PRENOM");
    const int32_t numv = a.E("ASS_NUMV");
    const std::string voie = (numv == 0 ? std::string() : std::to_string(numv) + " ") + a.T("ASS_NATV");
    const double parts = a.N("ASS_NBPART");
    // Each associate starts with one mandate and as many represented shares as held ones. Texts
    // are cut to the column widths because the engine refuses a longer value; PRE_CODE is numbered
    // by the database and PRE_SIGNATURE is left unset.
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_PRESENCE (PRE_RS, PRE_ADRESSE1, PRE_ADRESSE2, PRE_ADRESSE3, PRE_NBACTION_DETENU, "
                                     "PRE_NBACTION_REPRESENTE, PRE_NBMANDAT, PRE_NUMERO) VALUES (%s, %s, %s, %s, %s, %s, 1, %d)",
                                     TextePresence(Couper(rs, 75)), TextePresence(Couper(voie, 32)), TextePresence(Couper(a.T("ASS_CPLT"), 32)),
                                     TextePresence(Couper(a.T("ASS_CP") + " " + a.T("ASS_BUR"), 32)),
                                     KELValSQLJet::Instance().Reel(parts), KELValSQLJet::Instance().Reel(parts), numero));
  }
  return numero;
}

// Totals are taken from the table and not from the associates, so changes stored in it after
// filling are counted. Shares are converted to Currency row by row, which keeps binary rounding
// from building up in the sum.
TTotauxPresence TotauxPresence() {
  TTotauxPresence t;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT PRE_NBMANDAT, PRE_NBACTION_REPRESENTE, PRE_NBACTION_DETENU FROM TMP_PRESENCE");
  for (; !q->Eof(); q->Next()) {
    ++t.Lignes;
    t.Mandats += q->FieldByName("PRE_NBMANDAT").AsInteger();
    t.Representees += Currency::DepuisDouble(q->FieldByName("PRE_NBACTION_REPRESENTE").AsFloat());
    t.Detenues += Currency::DepuisDouble(q->FieldByName("PRE_NBACTION_DETENU").AsFloat());
  }
  return t;
}

// Takes the count as typed: "0" gives "aucun", while a negative number or text that does not
// convert comes back trimmed but otherwise unchanged.
std::string NombreEnLettresPresence(const std::string& Nombre) {
  const std::string n = Trim(Nombre);
  if (n == "0") return "aucun";
  double v = 0;
  if (!TryStrToFloat(n, v) || v < 0) return n;
  return Trim(MontantEnLettres(Currency::DepuisDouble(v)));
}

std::string RemplacerChampsPresence(const std::string& Texte, const std::string& NbPouvoirs, const std::string& NbFormulaires,
                                    const TTotauxPresence& Totaux) {
  // A zero total reads "zéro" here, whereas a typed count of "0" gives "aucun".
  const auto lettres = [](Currency C) { return C == Currency() ? std::string("zéro") : Trim(MontantEnLettres(C)); };
  const std::pair<const char*, std::string> champs[] = {
      {"[NbPouvoirs]", NombreEnLettresPresence(NbPouvoirs)},
      {"[NbFormulaires]", NombreEnLettresPresence(NbFormulaires)},
      {"[NbTotalMandats]", lettres(Currency::DepuisEntier(Totaux.Mandats))},
      {"[NbActionnaires]", lettres(Currency::DepuisEntier(Totaux.Lignes))},
      {"[NbTotalActionsRepresentes]", lettres(Totaux.Representees)},
      {"[NbTotalActionsDetenues]", lettres(Totaux.Detenues)},
  };
  // In a rich text the letters beyond ASCII are written as RTF escapes.
  const bool rtf = Texte.rfind("{\\rtf", 0) == 0;
  std::string r = Texte;
  // The pair is copied on purpose: valeur may be replaced by its escaped form without touching the
  // table.
  for (auto [code, valeur] : champs) {
    if (rtf) valeur = EchapperRTFPresence(valeur);
    // The search resumes after the inserted value. NombreEnLettresPresence can return typed text
    // as it is, and a value containing its own code would otherwise be replaced without end.
    for (size_t p = r.find(code); p != std::string::npos; p = r.find(code, p + valeur.size())) r.replace(p, std::string(code).size(), valeur);
  }
  return r;
}

// Gives four positions, the first always 2, with steps of 16 for the lines shown. Name and both
// optional lines give 2, 18, 34, 50; name and Ligne2 alone give 2, 18, 18, 34, the absent line
// sharing the place of the next.
std::array<int32_t, 4> PositionsLignePresence(bool Nom, bool Ligne1, bool Ligne2) {
  if (Nom) {
    if (Ligne1) return {2, 18, 34, Ligne2 ? 50 : 34};
    return {2, 18, 18, Ligne2 ? 34 : 18};
  }
  if (Ligne1) return {2, 2, 18, 34};
  return {2, 2, 2, Ligne2 ? 18 : 2};
}

// Uses the DIVIDENDE record with the lowest code, and returns 0 when the table is empty.
TDateTime LireDateDecisionPresence() {
  const std::vector<TEnregAssocie2072> v = LireEnregs2072("SELECT DIV_CODE, DIV_DECISION FROM DIVIDENDE ORDER BY DIV_CODE");
  return v.empty() ? 0 : v[0].N("DIV_DECISION");
}

// Sorts as LireDateDecisionPresence does, so both work on the same record. It returns false
// without writing when there is no distribution, as it never creates one; a date of 0 is stored as
// NULL.
bool EcrireDateDecisionPresence(TDateTime Date) {
  const std::vector<TEnregAssocie2072> v = LireEnregs2072("SELECT DIV_CODE FROM DIVIDENDE ORDER BY DIV_CODE");
  if (v.empty()) return false;
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE DIVIDENDE SET DIV_DECISION = %s WHERE DIV_CODE = %d",
                                            Date == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(Date), v[0].E("DIV_CODE")));
  return true;
}

}  // namespace kel
