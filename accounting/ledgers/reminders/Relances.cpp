// The texts of the customer reminder letters (see Relances.h).
#include "accounting/ledgers/reminders/Relances.h"

#include <filesystem>
#include <memory>
#include <string>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/MasqueDocument.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/startup/U_UtilsDivers.h"

namespace kel {

namespace {

// Finds, fills in and totals what a customer reminder needs, reading it from the dossier and firm
// databases. A caller first settles the origin with EditerRelancesVRE, which the layout-file and
// text lookups then take as an argument, and passes the text found to FormatageTexteRelance with
// the account and its amount. The one-value lookups go through Premier, which turns a missing row,
// a missing column and a null into the same empty string, so that callers test only for emptiness.
// The two balance lists are snapshots of TMP_RELANCE: they must be filled after that table is, and
// again once it changes.
std::string LitLettre(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// An absent column and a null one both give an empty string, so a query may lack a column without
// failing here.
std::string TxtLettre(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// The first value of a one-column query; empty when no row.
std::string Premier(const std::string& Base, const std::string& Sql, const char* Colonne) {
  // Only the first row counts; a statement that can match several rows needs its own ORDER BY to
  // give a stable answer.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Sql);
  return q->IsEmpty() ? std::string() : TxtLettre(*q, Colonne);
}
// The column name is pasted as it stands into the SELECT of RecupererTexteRelance, so this closed
// list is what keeps other text out of the statement. A new letter column must be added here, or
// its text comes back empty.
bool ColonneLettre(const std::string& c) {
  return c == "LET_TXT_HAUT" || c == "LET_TXT_BAS" || c == "LET_LIB" || c == "LET_TXT_MAIL";
}

// A value placed inside a rich text: its braces and backslashes escaped and every character beyond ASCII
// written as a Unicode control word, so that a label or a currency sign neither breaks the markup nor comes out
// in the wrong code page.
std::string EchapperRTF(const std::string& Valeur) {
  std::string r;
  // The index moves by a whole UTF-8 sequence at a time, not by a byte, hence no increment in the
  // loop header.
  for (size_t i = 0; i < Valeur.size();) {
    const auto c = static_cast<unsigned char>(Valeur[i]);
    if (c < 0x80) {
      if (c == '\\' || c == '{' || c == '}') r += '\\';
      r += static_cast<char>(c);
      ++i;
      continue;
    }
    const int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    uint32_t cp = n == 4 ? c & 0x07u : n == 3 ? c & 0x0Fu : n == 2 ? c & 0x1Fu : '?';
    // The bound on the string's size stops a sequence cut short at the end of the value from
    // reading past it.
    for (int k = 1; k < n && i + k < Valeur.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(Valeur[i + k]) & 0x3Fu);
    i += n;
    // The control word holds 16 bits, so a character above 0xFFFF, such as an emoji, is replaced
    // by a question mark.
    if (cp > 0xFFFF) cp = '?';
    // RTF reads the number as signed: 0xFFFD must be written as -3, not 65533. The closing "?" is
    // the substitute shown by a reader that doesn't know the control word; without it such a
    // reader would swallow the next character of the value.
    r += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(cp))) + "?";
  }
  return r;
}

}  // namespace

// With rvreNon no setting is read and the default file name stands. EditerRelancesVRE names one of
// the two other origins only when its setting isn't blank.
std::string TRelances::SelectionnerFicRelancesVRE(TRelancesVRE Origine) const {
  std::string fichier = "RELANCE_P1.VRE";
  if (Origine == rvreCommuns)
    fichier = Trim(Premier("DB_C_COMPTA", "SELECT CAB_FIC_REL_VRE FROM CABINET_PARAMETRE WHERE CAB_CODE = " + LitLettre(CodeCabinetEnCours()),
                           "CAB_FIC_REL_VRE"));
  else if (Origine == rvreDossier)
    fichier = Trim(Premier("DB_D_COMPTA", "SELECT PAR_FIC_REL_VRE FROM PARAMETRE_COMPTA", "PAR_FIC_REL_VRE"));
  // A setting is a bare file name: a path in it would reach outside the reports folders.
  fichier = std::filesystem::path(fichier).filename().string();
  // The file in the firm's own folder hides the one of the same name in the reports folder.
  const std::filesystem::path perso = std::filesystem::path(DataModuleBDDPlaq().RepertoirePlaquettePerso()) / fichier;
  // With the error code, a folder that can't be reached counts as "file not there" and the search
  // goes on to the reports folder; the other form of exists would throw.
  std::error_code ec;
  if (std::filesystem::exists(perso, ec)) return perso.string();
  // This last path is returned without a check that the file exists, so the caller must be ready
  // for a missing one.
  return (std::filesystem::path(ParametrageCommun().RepEtat) / fichier).string();
}

// The dossier's setting wins over the firm's, and one made of blanks counts as not set.
TRelancesVRE TRelances::EditerRelancesVRE() const {
  if (!Trim(Premier("DB_D_COMPTA", "SELECT PAR_FIC_REL_VRE FROM PARAMETRE_COMPTA", "PAR_FIC_REL_VRE")).empty()) return rvreDossier;
  if (!Trim(Premier("DB_C_COMPTA", "SELECT CAB_FIC_REL_VRE FROM CABINET_PARAMETRE WHERE CAB_CODE = " + LitLettre(CodeCabinetEnCours()),
                    "CAB_FIC_REL_VRE"))
           .empty())
    return rvreCommuns;
  return rvreNon;
}

// An explicit origin is strict: rvreCommuns or rvreDossier returns what that source holds, even
// nothing. Only rvreNon falls back from the dossier's text to the firm's.
std::string TRelances::RecupererTexteRelance(const std::string& Colonne, int Niveau, TRelancesVRE Origine) const {
  if (!ColonneLettre(Colonne)) return "";
  // Kept as a lambda so that the firm's database is queried only on the paths that need it.
  auto commun = [&] {
    return Premier("DB_C_COMMUN", "SELECT " + Colonne + " FROM LETTRE_COMMUN WHERE LET_CODE = " + std::to_string(Niveau), Colonne.c_str());
  };
  if (Origine == rvreCommuns) return commun();
  // The dossier's letters are those of the levels 1 to 9.
  const std::string dossier =
      Niveau < 10 ? Premier("DB_D_COMPTA", "SELECT " + Colonne + " FROM LETTRE WHERE LET_CODE = " + std::to_string(Niveau), Colonne.c_str())
                  : std::string();
  if (Origine == rvreDossier) return dossier;
  // An emptied rich text still holds its markup, so the raw string can't tell whether a letter was
  // written. The test is made on the plain text, but the original with its formatting is what is
  // returned.
  const std::string visible = Trim(RTFEnTexte(dossier));
  return visible.empty() ? commun() : dossier;
}

std::string TRelances::TrouverCodeDevise(const std::string& Item) {
  // The cut is made at the first dash, and what follows loses only its parentheses and spaces.
  const size_t tiret = Item.find('-');
  if (tiret == std::string::npos) return "";
  std::string code;
  for (char c : Item.substr(tiret + 1))
    if (c != '(' && c != ')' && c != ' ') code += c;
  return code;
}

std::string TRelances::FormatageTexteRelance(const std::string& Texte, const std::string& Compte, TReferenceRelance Reference,
                                             Currency Montant, bool ChoixDevise, const std::string& ItemDevise,
                                             const std::string& Regroupement, const std::string& Libelle) const {
  std::string symbole = ChoixDevise ? TrouverCodeDevise(ItemDevise) : std::string();
  // The euro sign stands in three cases: no currency chosen, an item without a code, or the code
  // "E". Another code is printed as it is after the amount.
  if (symbole.empty() || symbole == "E") symbole = "€";
  // The town is that of the dossier now open, found by its own code, while the queries below look
  // up the customer by account.
  const std::string ville = Trim(Premier("DB_C_COMMUN",
                                         "SELECT DOS_BUREAU FROM DOSSIER WHERE CAB_CODE = " + LitLettre(CodeCabinetEnCours()) +
                                             " AND DOS_CODE = " + LitLettre(CodeDossierEnCours()),
                                         "DOS_BUREAU"));
  std::string titre, tel, fax, mail, ref;
  // The contact data comes from the dossier or from the third party as the reference says. When
  // several rows share the account, the first in code order is used; when none does, the tags are
  // replaced by nothing. The dossier branch leaves TIER_REF empty.
  if (Reference == rrDossier) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_TITRE, DOS_TEL, DOS_FAX, DOS_ADR_EMAIL FROM DOSSIER WHERE CAB_CODE = " + LitLettre(CodeCabinetEnCours()) +
                           " AND CPT_CODE = " + LitLettre(Trim(Compte)) + " ORDER BY DOS_CODE");
    if (!q->IsEmpty())
      titre = Trim(TxtLettre(*q, "DOS_TITRE")), tel = Trim(TxtLettre(*q, "DOS_TEL")), fax = Trim(TxtLettre(*q, "DOS_FAX")),
      mail = Trim(TxtLettre(*q, "DOS_ADR_EMAIL"));
  } else {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TIER_TITRE, TIER_TEL, TIER_FAX, TIER_ADR_EMAIL_RELANCE, TIER_ADR_EMAIL, TIER_REF FROM TIERS WHERE CPT_CODE = " +
                           LitLettre(Trim(Compte)) + " ORDER BY TIER_CODE");
    if (!q->IsEmpty()) {
      titre = Trim(TxtLettre(*q, "TIER_TITRE")), tel = Trim(TxtLettre(*q, "TIER_TEL")), fax = Trim(TxtLettre(*q, "TIER_FAX"));
      mail = Trim(TxtLettre(*q, "TIER_ADR_EMAIL_RELANCE"));
      // The general address serves only when the one kept for reminders is blank.
      if (mail.empty()) mail = Trim(TxtLettre(*q, "TIER_ADR_EMAIL"));
      ref = Trim(TxtLettre(*q, "TIER_REF"));
    }
  }
  // These two codes are read from DOSSIER under either reference, so their tags work in a third
  // party's letter as well.
  std::string dosCode, adrCode;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_CODE, ADR_CODE FROM DOSSIER WHERE CAB_CODE = " + LitLettre(CodeCabinetEnCours()) +
                           " AND CPT_CODE = " + LitLettre(Trim(Compte)) + " ORDER BY DOS_CODE");
    if (!q->IsEmpty()) dosCode = Trim(TxtLettre(*q, "DOS_CODE")), adrCode = Trim(TxtLettre(*q, "ADR_CODE"));
  }
  // Aujourdhui is optional and lets the caller fix the date. Otherwise the cast to an integer
  // drops the time of day from Now.
  const TDateTime jour = Aujourdhui ? Aujourdhui() : static_cast<TDateTime>(static_cast<int64_t>(Now()));
  // The older "#" form has no closing mark, so no name here may begin with another one: a tag
  // "DATE" beside a "DATE_FIN" would eat the start of "#DATE_FIN".
  const std::pair<const char*, std::string> tags[] = {
      {"DATE", DateToStr(jour)},
      {"COMPTE", Trim(Compte)},
      {"LIBELLE", Trim(Libelle)},
      {"SOLDE", KELFormater::Nombre(Montant, ktcMonnetaire) + " " + symbole},
      {"REGROUPEMENT", Trim(Regroupement)},
      {"VILLE_DOSSIER", ville},
      {"TEL_TIERS", tel},
      {"FAX_TIERS", fax},
      {"EMAIL_TIERS", mail},
      {"CIVILITE", titre},
      {"DOS_CODE", dosCode},
      {"ADR_CODE", adrCode},
      {"TIER_REF", ref}};
  std::string t = Texte;
  // The whole text is tested once, before any replacement, so a value that happens to hold the RTF
  // marker can't change how the others are written.
  const bool riche = t.find("{\\rtf") != std::string::npos;
  for (const auto& [nom, valeur] : tags) {
    const std::string crochets = std::string("[") + nom + "]";
    // The old form is first turned into the bracketed one, so a single replacement below serves
    // both: "#SOLDE" becomes "[SOLDE]", then the amount.
    t = StringReplace(t, std::string("#") + nom, crochets, rfReplaceAll);
    t = StringReplace(t, crochets, riche ? EchapperRTF(valeur) : valeur, rfReplaceAll);
  }
  return t;
}

void TRelances::RemplirKbmTxtRelance() {
  FTxtRelance.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      "SELECT CPT_CODE AS KBM_CPT, SUM(DEBIT)-SUM(CREDIT) AS KBM_SOLDE FROM TMP_RELANCE GROUP BY CPT_CODE");
  // The accounts are trimmed as keys, so a lookup must use the trimmed code.
  for (q->First(); !q->Eof(); q->Next())
    FTxtRelance[Trim(TxtLettre(*q, "KBM_CPT"))] = Currency::DepuisDouble(q->FieldByName("KBM_SOLDE").AsFloat());
}

void TRelances::RemplirKbmRelanceLigneSelect() {
  FLigneSelect.clear();
  // The literal for true is asked of the Jet dialect, not written by hand, as the same statement
  // uses it twice.
  const std::string vrai = KELValSQLJet::Instance().Booleen(true);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      "SELECT CPT_CODE, COUNT(*) AS NB_SELECT, SUM(DEBIT)-SUM(CREDIT) AS SOLDE_SELECT FROM TMP_RELANCE WHERE (CPT_SELECT = " + vrai +
          ") AND (REL_SELECT = " + vrai + ") GROUP BY CPT_CODE");
  // An account without a selected row gets no entry at all, so a reader must treat a missing key
  // as zero rows and a zero balance.
  for (q->First(); !q->Eof(); q->Next())
    FLigneSelect[Trim(TxtLettre(*q, "CPT_CODE"))] = {q->FieldByName("NB_SELECT").AsInteger(),
                                                Currency::DepuisDouble(q->FieldByName("SOLDE_SELECT").AsFloat())};
}

// Reads the table at each call and tests REL_SELECT alone, whereas the list of
// RemplirKbmRelanceLigneSelect also wants CPT_SELECT. The two can therefore differ for an account
// that isn't selected.
Currency TRelances::TrouverSoldeReLance(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(), "SELECT CPT_CODE, DEBIT, CREDIT FROM TMP_RELANCE WHERE (CPT_CODE = " + LitLettre(Trim(Compte)) +
                                                ") AND (REL_SELECT = " + KELValSQLJet::Instance().Booleen(true) + ")");
  Currency total;
  // Each row is turned into Currency before it is added, so binary rounding doesn't build up over
  // a long account.
  for (q->First(); !q->Eof(); q->Next())
    total = total + Currency::DepuisDouble(q->FieldByName("DEBIT").AsFloat()) - Currency::DepuisDouble(q->FieldByName("CREDIT").AsFloat());
  return total;
}

void ChargerCodeMasqueRelance(TMasqueDocument& Masque, const TParametresRelance& Parametres, Currency MontantMini) {
  // The bounds may still hold values while another way of choosing accounts is active, so they
  // count only for a range. The codes are registered even then, with an empty value.
  const bool bornes = Parametres.ChoixComptes == ccBorne;
  Masque.AjouterCodeValeur("CPT_DEB", bornes ? Parametres.CompteDeb : std::string());
  Masque.AjouterCodeValeur("CPT_FIN", bornes ? Parametres.CompteFin : std::string());
  // A date below 1 is one never filled in, since day 0 is the zero of TDateTime; formatted, it
  // would put a date of 1899 in the document's name.
  Masque.AjouterCodeValeur("DATE_DEB", Parametres.DateDeb < 1 ? std::string() : DateToStr(Parametres.DateDeb));
  Masque.AjouterCodeValeur("DATE_FIN", Parametres.DateFin < 1 ? std::string() : DateToStr(Parametres.DateFin));
  Masque.AjouterCodeValeur("REG_DEB", Parametres.RegroupDeb);
  Masque.AjouterCodeValeur("REG_FIN", Parametres.RegroupFin);
  Masque.AjouterCodeValeur("MONT_MIN_REL", KELFormater::Nombre(MontantMini, ktcMonnetaire));
}

}  // namespace kel
