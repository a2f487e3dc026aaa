// The trace of a reminder sent (see SuiviRelance.h).
#include "accounting/ledgers/reminders/SuiviRelance.h"

#include <algorithm>
#include <memory>
#include <string>

#include "accounting/ledgers/reminders/Relances.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/startup/U_UtilsDivers.h"

namespace kel {

namespace {

// Records one reminder in the accounting database, in a form that depends on the account's
// category: a text line added to the note held in COMPTE, or a row of its own in NOTES_TIERS.
// MAJApresRelances reads the account first, and the rest of its work rests on the category and the
// old note found there. LibelleLettreNiveau gives the title that opens the text line. The period,
// delay, currency and level choices are fields of the object, to be filled in before the call.
const KELValSQL& JetSuivi() { return KELValSQLJet::Instance(); }
std::string TxtSuivi(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

}  // namespace

std::string TSuiviRelance::LibelleLettreNiveau(int Niveau) {
  // No letter is looked up from level 10 on: the title is empty and no query is run.
  if (Niveau >= 10) return "";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT LET_LIB, LET_TXT_HAUT, LET_TXT_BAS FROM LETTRE WHERE LET_CODE = " + std::to_string(Niveau));
  // A level with no row in the dossier ends the search here; the firm's table is read only when
  // the row exists and both its texts are blank.
  if (q->IsEmpty()) return "";
  // The texts are turned from RTF into plain text first, because an RTF text that shows nothing
  // still holds markup and would not compare as empty.
  if (!Trim(RTFEnTexte(TxtSuivi(*q, "LET_TXT_HAUT"))).empty() || !Trim(RTFEnTexte(TxtSuivi(*q, "LET_TXT_BAS"))).empty())
    return Trim(TxtSuivi(*q, "LET_LIB"));
  std::unique_ptr<TKELQuery> c =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT LET_LIB FROM LETTRE_COMMUN WHERE LET_CODE = " + std::to_string(Niveau));
  return c->IsEmpty() ? std::string() : Trim(TxtSuivi(*c, "LET_LIB"));
}

std::string TSuiviRelance::MAJApresRelances(const std::string& CptCode, const std::string& AnnotRelance, int NiveauRelance,
                                            Currency SoldeCompte) const {
  const KELValSQL& v = JetSuivi();
  const std::string compte = Trim(CptCode);
  // The next level stops at 9: a reminder of level 3 gives 4, one of level 9 stays at 9.
  const int nouveau = std::min(NiveauRelance + 1, 9);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CATEG, CPT_NOTE_TIERS FROM COMPTE WHERE CPT_CODE = " + v.Texte(compte));
  if (q->IsEmpty()) return "0";
  const std::string categ = Trim(TxtSuivi(*q, "CPT_CATEG"));
  const std::string ancienne = TxtSuivi(*q, "CPT_NOTE_TIERS");
  q.reset();
  // Without an injected clock, the cast to an integer drops the time of day, so 45000.75 becomes
  // 45000.
  const TDateTime jour = Aujourdhui ? Aujourdhui() : static_cast<TDateTime>(static_cast<int64_t>(Now()));
  // This piece starts with a comma because it is appended to a SET list that already holds the
  // note; it is empty when the level must not move.
  const std::string niveau = Incrementer ? ", CPT_NIV_REL = " + std::to_string(nouveau) : std::string();
  if (categ == "F") {
    std::string symbole = ChoixDevise ? TRelances::TrouverCodeDevise(ItemDevise) : std::string();
    // An empty code, which is also what no currency choice gives, and the code "E" are both
    // printed as the euro sign.
    if (symbole.empty() || symbole == "E") symbole = "€";
    const std::string delai = Delai == 0 ? " (sans délai)" : " (avec " + std::to_string(Delai) + " jours de délai)";
    std::string ligne = LibelleLettreNiveau(NiveauRelance) + " (effectuée le " + DateToStr(jour) + " " +
                        (Provenance == prEdition ? "par courrier" : "par e-mail") + "): Relance de niveau " +
                        std::to_string(NiveauRelance) + " jusqu'à la date du " + DateFinSaisie + delai + " pour un montant de " +
                        FloatToStrFixe(SoldeCompte.EnDouble(), 2) + " " + symbole + " ";
    // The annotation comes as rich text and joins the note as plain text on a line of its own; a
    // blank one adds nothing.
    const std::string annotation = Trim(RTFEnTexte(KELMemo::Formater(AnnotRelance)));
    if (!annotation.empty()) ligne += "\r\n" + annotation;
    ligne = KELMemo::Formater(ligne);
    // A first line stands alone; later ones go below the existing note, so the oldest reminder
    // stays on top.
    const std::string note = Trim(ancienne).empty() ? ligne : KELMemo::Formater(ancienne) + "\r\n" + ligne;
    if (note != ancienne)
      KELBdd::ExecuterSQL("DB_D_COMPTA",
                          "UPDATE COMPTE SET CPT_NOTE_TIERS = " + v.Texte(note) + niveau + " WHERE CPT_CODE = " + v.Texte(compte));
    else if (Incrementer)
      KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_NIV_REL = " + std::to_string(nouveau) + " WHERE CPT_CODE = " + v.Texte(compte));
    return "0";
  }
  // NT_DELAI is written as text, since it holds either the number of days or "Sans délai".
  const int code = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA",
      "INSERT INTO NOTES_TIERS (NT_DATE, NT_TYPE, NT_NIVEAU, NT_DATE_JUSQUAU, NT_DELAI, NT_MONTANT, CPT_CODE, DAA_ID) VALUES (" +
          v.LaDate(jour) + ", " + v.Texte(Provenance == prEdition ? "Relance par courrier" : "Relance par e-mail") + ", " +
          std::to_string(NiveauRelance) + ", " + v.LaDate(DateFin) + ", " + v.Texte(Delai == 0 ? "Sans délai" : std::to_string(Delai)) +
          ", " + KELValSQL::Monnaie(SoldeCompte) + ", " + v.Texte(compte) + ", 0)",
      true);
  // The level moves after the insert, so an insert that throws leaves it as it was.
  if (Incrementer)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_NIV_REL = " + std::to_string(nouveau) + " WHERE CPT_CODE = " + v.Texte(compte));
  return std::to_string(code);
}

}  // namespace kel
