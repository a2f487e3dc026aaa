// What the reminder letter print does around its bands (see LettresRelance.h).
#include "accounting/ledgers/reminders/LettresRelance.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Looks after what surrounds the letters: the annotation of an account, its merge into the lower
// text, and the follow-up written after a print. EcrireSuivi adds the note codes it obtains to
// ListeIdCpt, and RenseignerDocGed later uses that list to link the notes to the saved edition,
// then empties it. RenseignerDocGed must therefore come after the follow-up and once
// IdentifiantGedEdition is known.
TLettresRelance::~TLettresRelance() = default;

TLettresRelance::TLettresRelance() {
  const std::string vrai = KELValSQLJet::Instance().Booleen(true);
  Filtre = "(CPT_SELECT = " + vrai + ") AND (REL_SELECT = " + vrai + ")";
}

// The account is trimmed before the search, so the keys of ListeAnnotations must be stored trimmed
// to be found. No annotation and a blank one both give an empty string.
std::string TLettresRelance::RecupererAnnotationRelance(const std::string& Compte) const {
  auto a = ListeAnnotations.find(Trim(Compte));
  return a == ListeAnnotations.end() ? std::string() : Trim(KELMemo::Formater(a->second));
}

std::string TLettresRelance::FusionnerTexteBas(const std::string& TexteBas, const std::string& Annotation) {
  if (Annotation.empty()) return TexteBas;
  // An empty lower text has no closing brace either: the annotation then stands alone.
  if (TexteBas.find('}') == std::string::npos) return Annotation;
  // The annotation's closing brace: the lower text goes inside it, after two empty paragraphs.
  size_t fin = Annotation.size() >= 2 ? Annotation.rfind('}', Annotation.size() - 2) : std::string::npos;
  if (fin == std::string::npos) fin = Annotation.rfind('}');
  if (fin == std::string::npos) fin = Annotation.size();
  const std::string par = "\\ql\\li0\\fi0\\ri0\\sb0\\sl\\sa0 \\plain\\f0\\fs24\\cf0 \\par";
  return Annotation.substr(0, fin) + par + par + TexteBas.substr(1) + Annotation.substr(fin);
}

void TLettresRelance::ApresImpression() {
  if (Suivi.Provenance != prEdition || !PremierPassage) return;
  // Cleared before the writing, so a follow-up that throws is not started again by the next print;
  // ApresApercu is what allows a new one.
  PremierPassage = false;
  EcrireSuivi();
}

void TLettresRelance::EcrireSuivi() {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  struct TCompte {
    std::string Code;
    int Niveau = 0;
    Currency Solde;
  };
  // The accounts are gathered first, and the query is closed at the end of the block, before the
  // transaction opens on the same database.
  std::vector<TCompte> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp, "SELECT CPT_CODE, NIV_REL, DEBIT, CREDIT FROM TMP_RELANCE WHERE " + Filtre +
                  " ORDER BY CPT_CODE, ECR_DATE, NUM_PIECE, LIB_ECR, NUMERO");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string c = Trim(q->FieldByName("CPT_CODE").AsString());
      // Rows are merged by comparing with the last account only, which relies on the order by
      // CPT_CODE. The level kept is that of the account's first row.
      if (comptes.empty() || comptes.back().Code != c) comptes.push_back({c, q->FieldByName("NIV_REL").AsInteger(), Currency()});
      comptes.back().Solde += Currency::DepuisDouble(q->FieldByName("DEBIT").AsFloat()) -
                              Currency::DepuisDouble(q->FieldByName("CREDIT").AsFloat());
    }
  }
  TTransactionEcriture bloc(temp);
  try {
    for (const TCompte& c : comptes) {
      // A balance equal to the minimum is followed up: with a minimum of 15, 15.00 passes and
      // 14.99 is skipped.
      if (c.Code.empty() || c.Solde < MontantMini) continue;
      ListeIdCpt.push_back(Suivi.MAJApresRelances(c.Code, RecupererAnnotationRelance(c.Code), c.Niveau, c.Solde));
      if (VerifCompte) VerifCompte(c.Code);
    }
  } catch (...) {
    // The block is validated on failure too, not cancelled: the accounts handled before the error
    // keep their follow-up, and the caller still receives the exception.
    bloc.Valider();
    throw;
  }
  bloc.Valider();
}

void TLettresRelance::RenseignerDocGed() {
  if (IdentifiantGedEdition > 0)
    for (const std::string& code : ListeIdCpt) {
      int32_t n = 0;
      // Codes that are not positive numbers are passed over, since they cannot designate a note.
      if (!TryStrToInt(code, n) || n <= 0) continue;
      KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE NOTES_TIERS SET DAA_ID = " + std::to_string(IdentifiantGedEdition) +
                                             " WHERE NT_CODE = " + std::to_string(n));
    }
  // Emptied even without an identifier, otherwise the next edition would also be linked to these
  // notes.
  ListeIdCpt.clear();
}

}  // namespace kel
