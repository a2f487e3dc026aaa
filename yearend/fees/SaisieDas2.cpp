// The rules of the beneficiary entry form (see SaisieDas2.h).
#include "yearend/fees/SaisieDas2.h"

#include <algorithm>
#include <cmath>

#include "data/KELBdd.h"
#include "data/relations/TBlocEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Applies the rules of the beneficiary entry form and saves its detail lines, keeping no state
// between calls. A typed nature goes through NatureSaisieDas2 before it is checked, as the checks
// accept only the stored form. EnregistrerSaisieDas2 runs ControlerSaisieDas2 itself and turns its
// message into an exception before it touches the base. The birth-date functions stand apart: they
// give a verdict and its message, and change no date themselves.
const KELValSQL& SQLSaisie() { return KELValSQLJet::Instance(); }

// Amount and nature go together, "Z" meaning none: 0 with "Z" passes, 0 with "N" and 50 with "Z"
// are refused. A negative amount with a nature passes here and is caught later by the sign checks.
std::string ControleEntete(const std::string& Nat, Currency Mt, const char* Zone) {
  if (Mt == Currency() && Nat != "Z") return std::string("Montant à 0 sur la zone suivante : ") + Zone;
  if (Mt != Currency() && Nat == "Z")
    return std::string("Il n'est pas possible d'avoir un montant en ayant sélectionné Aucun sur la zone suivante : ") + Zone;
  return std::string();
}

}  // namespace

std::string NatureSaisieDas2(const std::string& Tape) {
  if (Tape == " ") return Tape;
  std::string r;
  size_t pos = 0;
  while (pos < Tape.size()) {
    char32_t c = utf8::Lire(Tape, pos);
    // The accented Latin letters lose their accent.
    static const std::u32string avec = U"àâäáãåçèéêëìíîïñòóôöõùúûüýÿÀÂÄÁÃÅÇÈÉÊËÌÍÎÏÑÒÓÔÖÕÙÚÛÜÝ";
    // Read in parallel with the list above: each position holds the plain capital of the accented
    // letter there, so "é", at index 8, gives "E". The two have to keep the same length and order.
    static const std::string sans = "AAAAAACEEEEIIIINOOOOOUUUUYYAAAAAACEEEEIIIINOOOOOUUUUY";
    if (const size_t i = avec.find(c); i != std::u32string::npos) c = static_cast<unsigned char>(sans[i]);
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    utf8::Ajouter(r, c);
  }
  return r;
}

std::string ControlerSaisieDas2(const TLigneSaisieDas2* Courante, const TEnteteSaisieDas2& Entete, TDateTime DatePerDeb, TDateTime DatePerFin) {
  if (Courante != nullptr) {
    // Times are dropped on both sides and the bounds are included: a line at 18:00 on the last day
    // of the period is accepted.
    const TDateTime d = std::trunc(Courante->Date);
    if (d < std::trunc(DatePerDeb)) return "Date inférieure à la période début !";
    if (d > std::trunc(DatePerFin)) return "Date supérieure à la période fin !";
    if (Courante->Mt == Currency()) return "Montant non renseigné !";
    // The single blank is a valid choice: trimmed when the file is built, it becomes an empty
    // nature and the line is not declared. An empty text or a lower-case letter is refused.
    static const std::vector<std::string> natures = {" ", "H", "C", "O", "R", "J", "D", "I", "A"};
    if (std::find(natures.begin(), natures.end(), Courante->Nature) == natures.end()) return "Code nature incorrecte !";
  }
  // The list order sets which message the user sees first, and all three zones are checked for
  // consistency before any sign. The VAT has no nature, so only its sign is tested below.
  for (const std::string& m : {ControleEntete(Entete.AnNat, Entete.AnMt, "Avantages en nature"),
                               ControleEntete(Entete.IndNat, Entete.IndMt, "Indemnités et remboursements"),
                               ControleEntete(Entete.RetNat, Entete.RetMt, "Retenue à la source")})
    if (!m.empty()) return m;
  const std::string negatif = "Un montant négatif est présent sur la zone suivante : ";
  if (Entete.AnMt < Currency()) return negatif + "Avantages en nature";
  if (Entete.IndMt < Currency()) return negatif + "Indemnités et remboursements";
  if (Entete.RetMt < Currency()) return negatif + "Retenue à la source";
  if (Entete.TvaMt < Currency()) return negatif + "TVA nette sur droit d’auteur";
  return std::string();
}

void EnregistrerSaisieDas2(int32_t TierCode, const std::string& TierCom, const std::vector<TLigneSaisieDas2>& Lignes,
                           const TLigneSaisieDas2* Courante, const TEnteteSaisieDas2& Entete, TDateTime DatePerDeb, TDateTime DatePerFin) {
  // Only the current line and the header are checked; the other lines are taken as given. The
  // header is not stored here.
  if (const std::string m = ControlerSaisieDas2(Courante, Entete, DatePerDeb, DatePerFin); !m.empty()) throw EGestion(m);
  // Date order; lines of one date keep their order.
  std::vector<const TLigneSaisieDas2*> ordre;
  for (const TLigneSaisieDas2& l : Lignes) ordre.push_back(&l);
  // std::sort does not keep equal elements in order, so the address breaks the tie: the lines lie
  // side by side in the vector, and a lower address means an earlier line.
  std::sort(ordre.begin(), ordre.end(), [](const TLigneSaisieDas2* A, const TLigneSaisieDas2* B) { return A->Date < B->Date || (A->Date == B->Date && A < B); });
  const std::string com = Trim(TierCom);
  // Matches both ways of storing an empty origin, so old rows of either kind are removed before
  // the insertion.
  const std::string filtre = Format("TIER_CODE = %d AND ", TierCode) +
                             (com.empty() ? std::string("(TIER_COM = \"\" OR TIER_COM IS NULL)") : "TIER_COM = " + SQLSaisie().Texte(com));
  // The old rows go in the same block as the new ones: a failure keeps them.
  TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase("DB_D_REVISION"), true, true);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM DAS2_DETAIL WHERE " + filtre);
  // With no lines the loop does nothing and the beneficiary ends up without detail rows. A date of
  // 0 is stored as NULL, any other without its time.
  for (const TLigneSaisieDas2* l : ordre)
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_LIB, DAS2_D_MT) "
                               "VALUES (%d, %s, %d, %d, %s, %s, %s, %s)",
                               TierCode, SQLSaisie().Texte(com).c_str(), l->LeCode, l->HleCode, SQLSaisie().Texte(l->Nature).c_str(),
                               l->Date == 0 ? "NULL" : SQLSaisie().LaDate(std::trunc(l->Date)).c_str(), SQLSaisie().Texte(l->Lib).c_str(),
                               KELValSQL::Monnaie(l->Mt).c_str()));
  // Reached only when each statement has succeeded; an exception leaves the function before it.
  bloc.Terminer();
}

bool EstPaysUE(const std::string& Pays) {
  static const char* const pays[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "GR", "HR", "HU",
                                     "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};
  const std::string p = utf8::MajusculesAscii(Trim(Pays));
  // p is a std::string, so the comparison is on the text and not on pointers. " de " is found as
  // "DE"; "FR" and an empty country are not.
  return std::find(std::begin(pays), std::end(pays), p) != std::end(pays);
}

bool DateNaissanceDas2Visible(int32_t AnneeDeclaree, const std::string& Prenom) { return AnneeDeclaree >= 2025 && !Trim(Prenom).empty(); }

TDateNaissanceDas2 ControlerDateNaissanceDas2(const std::string& Pays, bool ExisteLigneDroits, Currency TvaMt, bool DateVide) {
  // Both conditions are needed: a German card with a VAT of 10 and no date gives dnRequise, a
  // French card with a date gives dnReinitialisee. A date that is required and present, or neither
  // required nor typed, is accepted.
  const bool requise = EstPaysUE(Pays) && (ExisteLigneDroits || TvaMt != Currency());
  if (requise && DateVide) return dnRequise;
  if (!requise && !DateVide) return dnReinitialisee;
  return dnAccepte;
}

// dnAccepte gives an empty text. For dnReinitialisee the message announces the reset; clearing the
// date is left to the caller.
std::string MessageDateNaissanceDas2(TDateNaissanceDas2 R) {
  if (R == dnRequise) return "Attention ! Le champ Date de naissance n'est pas complété, veuillez le renseigner pour fermer.";
  if (R == dnReinitialisee)
    return "La date de naissance n’est pas requise pour les tiers résidant en France ou en dehors de l’Union européenne ou n’ayant perçu ni "
           "montant de droit d’auteur, ni montant de droit d’inventeur. La date de naissance va être réinitialisée.";
  return std::string();
}

}  // namespace kel
