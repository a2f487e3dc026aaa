// The split of an entry line being keyed (see the header).
#include "accounting/analytic/RepartitionAnalytique.h"

#include <algorithm>

#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Keeps the split of one entry line, an amount and two quantities, over analytic rows, with a
// running balance for each of the three. The rule to keep is that a balance equals the line's
// figure less the sum of the rows: Charger and Stocker subtract, Reprendre gives back, Supprimer
// gives back and erases. Changing a row therefore takes Reprendre, then Stocker with the same ID.
// AppliquerCle and CopierRepartition work out shares and store them through Stocker, while
// RepartirQuantites rewrites the quantities in place and recomputes their balances. The
// conversions between amount, percentage and quantity leave the balances alone.
Currency EnMontant(double Valeur) { return KELFormater::ArrondiMonnetaire(Valeur); }
// Quantities have their own rounding to four decimals; EnMontant would turn 0.125 into a figure of
// two decimals.
Currency EnQuantite(double Valeur) { return Currency::DepuisDouble(KELFormater::ArrondiDecimal(Valeur, 4)); }
// One hundredth expressed in raw fixed-point units, the tolerance AppliquerCle uses to close a
// split.
const Currency Centime = Currency::DepuisBrut(Currency::Echelle / 100);

// The form in which Stocker records sections in its sets. The slashes are present even when the
// codes are empty, so the result is never an empty string.
std::string Triple(const std::string& N1, const std::string& N2, const std::string& N3) {
  return N1 + "/" + N2 + "/" + N3;
}

// 12.5 gives "12,50". Used for the text of a refusal, not for a value read back.
std::string TextePourcentage(Currency Valeur) {
  std::string t = Format("%.2f", Valeur.EnDouble());
  std::replace(t.begin(), t.end(), '.', ',');
  return t;
}

}  // namespace

// The line counts as a credit when its debit is zero, so a line with neither is a credit of zero.
// Members are initialised in the order the class declares them, whatever the order here: FCredit
// has to be declared before FMontant, and FMontant before FSolde.
TRepartitionAna::TRepartitionAna(Currency Debit, Currency Credit, Currency Quantite, Currency Quantite2)
    : FCredit(Debit == Currency()),
      FMontant(FCredit ? Credit : Debit),
      FQte(Quantite),
      FQte2(Quantite2),
      FSolde(FMontant),
      FSoldeQte(Quantite),
      FSoldeQte2(Quantite2) {}

// Signed on the line's own side: on a debit line, a row crediting 20 counts as -20 and so raises
// the balance by 20.
Currency TRepartitionAna::MontantRow(const TLigneRepartie& Ligne) const {
  return FCredit ? Ligne.CreOrg - Ligne.DebOrg : Ligne.DebOrg - Ligne.CreOrg;
}

// For rows that already exist: balances go down, but the split is not marked as modified and no
// section is noted for revision. The row gets a fresh ID whatever the one it came with.
void TRepartitionAna::Charger(const TLigneRepartie& Ligne) {
  TLigneRepartie l = Ligne;
  l.ID = FProchainId++;
  FSolde -= MontantRow(l);
  FSoldeQte -= l.Qte;
  FSoldeQte2 -= l.Qte2;
  FLignes.push_back(std::move(l));
}

// A negative IdModifie adds a row. For an existing one, Reprendre must have run first, since only
// the new figures are subtracted here: with 60 left and a row of 40, Reprendre brings the balance
// to 100 and storing 50 leaves 50. Skipping it would subtract the row twice.
int32_t TRepartitionAna::Stocker(const std::string& N1, const std::string& N2, const std::string& N3,
                                 Currency Montant, Currency Qte, Currency Qte2, int32_t IdModifie) {
  // Without a conversion function, the PIV amount is the ORG amount itself.
  const Currency pivot = Pivot ? Pivot(Montant) : Montant;
  TLigneRepartie* ligne = nullptr;
  std::string ancien;
  if (IdModifie >= 0) {
    const auto it = std::find_if(FLignes.begin(), FLignes.end(), [&](const auto& l) { return l.ID == IdModifie; });
    // Thrown before any balance is touched, so a failed call leaves the split as it was.
    if (it == FLignes.end()) throw EGestion("Ligne analytique non trouvée !");
    ligne = &*it;
    ancien = Triple(ligne->N1, ligne->N2, ligne->N3);
  } else {
    FLignes.push_back({});
    // The pointer stays valid because nothing else is added to the list before the function
    // returns.
    ligne = &FLignes.back();
    ligne->ID = FProchainId++;
  }
  FSolde -= Montant;
  // The row that ends the split takes all the quantity left, so that the rows' quantities add up to the line's.
  if (FSolde == Currency()) Qte = FSoldeQte;
  FSoldeQte -= Qte;
  FSoldeQte2 -= Qte2;
  ligne->N1 = N1;
  ligne->N2 = N2;
  ligne->N3 = N3;
  // Both sides are written, so that a reused row keeps nothing on the side the line does not use.
  ligne->DebOrg = FCredit ? Currency() : Montant;
  ligne->CreOrg = FCredit ? Montant : Currency();
  ligne->DebPiv = FCredit ? Currency() : pivot;
  ligne->CrePiv = FCredit ? pivot : Currency();
  ligne->Qte = Qte;
  ligne->Qte2 = Qte2;
  ligne->Lib = Libelle ? Libelle(N1, N2, N3) : std::string();
  // Non-empty exactly when an existing row was changed. Both the section it leaves and the one it
  // enters are noted, since the figures of both move.
  if (!ancien.empty()) {
    FADereviser.insert(ancien);
    FADereviserLocal.insert(ancien);
  }
  FADereviser.insert(Triple(N1, N2, N3));
  FModifiee = true;
  return ligne->ID;
}

// The row stays in the list with its figures, so this must be followed by Stocker or by the
// removal: called twice, it would give the same amount back twice.
size_t TRepartitionAna::Reprendre(int32_t Id) {
  const auto it = std::find_if(FLignes.begin(), FLignes.end(), [&](const auto& l) { return l.ID == Id; });
  if (it == FLignes.end()) throw EGestion("Ligne analytique non trouvée !");
  FSolde += MontantRow(*it);
  FSoldeQte += it->Qte;
  FSoldeQte2 += it->Qte2;
  return static_cast<size_t>(it - FLignes.begin());
}

void TRepartitionAna::Supprimer(int32_t Id) {
  // An unknown ID throws here, before anything is erased.
  const size_t i = Reprendre(Id);
  FLignes.erase(FLignes.begin() + static_cast<std::ptrdiff_t>(i));
  FModifiee = true;
}

Currency TRepartitionAna::PourcentageSelonMontant(Currency Valeur) const {
  // A line of zero has no percentages, and the division below needs a non-zero amount.
  if (FMontant == Currency()) return Currency();
  return EnMontant(Valeur.EnDouble() * 100 / FMontant.EnDouble());
}

Currency TRepartitionAna::MontantSelonPourcentage(Currency Pourcentage) const {
  // Never more than what is left: 50 % of 200 is 100, but with 80 left the answer is 80.
  return std::min(FSolde, EnMontant(FMontant.EnDouble() * Pourcentage.EnDouble() / 100));
}

Currency TRepartitionAna::MontantSelonQuantite(Currency Valeur) const {
  if (FQte == Currency()) return Currency();
  // Rounded once, at the end: 100 for a quantity of 3 gives 66.67 for 2, where a unit price
  // rounded to 33.33 would give 66.66.
  return std::min(FSolde, EnMontant(FMontant.EnDouble() / FQte.EnDouble() * Valeur.EnDouble()));
}

Currency TRepartitionAna::QuantiteSelonMontant(Currency Valeur) const {
  if (!QuantitesGerees || Valeur == Currency() || FMontant == Currency()) return Currency();
  // In proportion to the amount, then capped at the quantity left: 50 out of 200 on a quantity of
  // 10 gives 2.5.
  return std::min(FSoldeQte, EnQuantite(FQte.EnDouble() * Valeur.EnDouble() / FMontant.EnDouble()));
}

Currency TRepartitionAna::Quantite2SelonMontant(Currency Valeur) const {
  if (!QuantitesGerees || Valeur == Currency() || FMontant == Currency()) return Currency();
  // Capped by the second quantity's own balance, independent of the first.
  return std::min(FSoldeQte2, EnQuantite(FQte2.EnDouble() * Valeur.EnDouble() / FMontant.EnDouble()));
}

// The third code appears only under a second one: "A", "B" and "" give "% Section A/B". Past 35
// bytes, each code is cut to its first eight.
std::string TRepartitionAna::InvitePourcentage(const TPartCle& Ligne) {
  std::string codes = Ligne.N1;
  if (!Ligne.N2.empty()) codes += "/" + Ligne.N2 + (Ligne.N3.empty() ? "" : "/" + Ligne.N3);
  std::string invite = "% Section " + codes;
  if (invite.size() > 35)
    invite = "% Section " + Ligne.N1.substr(0, 8) + "/" + Ligne.N2.substr(0, 8) + "/" + Ligne.N3.substr(0, 8);
  return invite;
}

void TRepartitionAna::AppliquerCle(bool Automatique, const std::vector<TPartCle>& Cle,
                                   const TDemanderPourcentage& Demander,
                                   const std::function<void(const std::string&)>& Refus) {
  // An automatic key shares out what is still left; otherwise its percentages apply to the whole
  // line, whatever has been split already.
  const Currency base = Automatique ? FSolde : FMontant;
  const Currency baseQte = Automatique ? FSoldeQte : FQte;
  const Currency baseQte2 = Automatique ? FSoldeQte2 : FQte2;
  Currency reste = base, resteQte = baseQte, resteQte2 = baseQte2;
  const auto parts = [&](Currency p, Currency& A, Currency& q1, Currency& q2) {
    A = EnMontant(base.EnDouble() * p.EnDouble() / 100);
    q1 = EnQuantite(baseQte.EnDouble() * p.EnDouble() / 100);
    q2 = EnQuantite(baseQte2.EnDouble() * p.EnDouble() / 100);
  };
  for (const TPartCle& ligne : Cle) {
    // Nothing is left to give, so the other key lines are dropped.
    if (FSolde <= Currency()) break;
    Currency A, q1, q2;
    parts(ligne.Pourcentage, A, q1, q2);
    bool omise = false;
    // A share left to the user is asked until it gives an amount; a cancel leaves the key line out.
    while (!Automatique && FSolde > Currency() && A == Currency()) {
      Currency saisi;
      if (!Demander || !Demander(InvitePourcentage(ligne), saisi)) {
        omise = true;
        break;
      }
      // Too high a figure is refused and asked again. A typed 0 also leads to a new question,
      // since the share is still zero; cancelling is the way out.
      if (saisi > PourcentageRestant()) {
        if (Refus) Refus("vous ne pouvez pas saisir plus de " + TextePourcentage(PourcentageRestant()) + "% !");
        continue;
      }
      parts(saisi, A, q1, q2);
    }
    if (omise) continue;
    reste = EnMontant((reste - A).EnDouble());
    // Quantities keep their four decimals: rounded to the cent, their rests would no longer add up.
    resteQte = EnQuantite((resteQte - q1).EnDouble());
    resteQte2 = EnQuantite((resteQte2 - q2).EnDouble());
    // Within a cent of the end, this row absorbs the rounding: 10.00 at 33.33, 33.33 and 33.34 %
    // gives 3.33 three times, the rest is 0.01 and the last row becomes 3.34. The quantities left
    // go with it.
    if (reste >= -Centime && reste <= Centime) {
      A += reste;
      q1 += resteQte;
      q2 += resteQte2;
    }
    if (A != Currency()) Stocker(ligne.N1, ligne.N2, ligne.N3, A, q1, q2);
  }
}

void TRepartitionAna::CopierRepartition(const std::vector<TLigneRepartie>& Origine) {
  const auto montant = [](const TLigneRepartie& l) { return l.DebOrg != Currency() ? l.DebOrg : l.CreOrg; };
  Currency total;
  for (const TLigneRepartie& l : Origine) total += montant(l);
  // Without a total there are no proportions to copy, and the division below would be by zero.
  if (total == Currency()) return;
  // Taken before the loop because Stocker lowers the balances at each row; reading them inside
  // would apply the later percentages to an ever smaller base.
  const Currency solde = FSolde, soldeQte = FSoldeQte, soldeQte2 = FSoldeQte2;
  for (const TLigneRepartie& l : Origine) {
    const double p = static_cast<double>(KELFormater::Arrondi(montant(l).EnDouble() * 100 / total.EnDouble()));
    const Currency A = EnMontant(p * solde.EnDouble() / 100);
    if (A == Currency()) continue;
    Stocker(l.N1, l.N2, l.N3, A, EnQuantite(p * soldeQte.EnDouble() / 100), EnQuantite(p * soldeQte2.EnDouble() / 100));
  }
}

// True only when the line has a quantity still to share and no row carries one; a single quantity
// already set on a row is enough to answer no.
bool TRepartitionAna::QuantitesARepartir() const {
  if (FLignes.empty() || FSoldeQte == Currency() || FQte == Currency()) return false;
  return std::none_of(FLignes.begin(), FLignes.end(), [](const auto& l) { return l.Qte != Currency(); });
}

void TRepartitionAna::RepartirQuantites() {
  if (FLignes.empty() || FMontant == Currency()) return;
  Currency reste = FQte, reste2 = FQte2;
  for (size_t i = 0; i < FLignes.size(); ++i) {
    TLigneRepartie& l = FLignes[i];
    const double montant = (l.DebOrg != Currency() ? l.DebOrg : l.CreOrg).EnDouble();
    // Rounded to two decimals, so equal thirds count as 33.33 each and the quantities may fall
    // short of the line's.
    const double p = EnMontant(montant * 100 / FMontant.EnDouble()).EnDouble();
    FSoldeQte += l.Qte;
    FSoldeQte2 += l.Qte2;
    l.Qte = EnQuantite(p / 100 * FQte.EnDouble());
    l.Qte2 = EnQuantite(p / 100 * FQte2.EnDouble());
    reste -= l.Qte;
    reste2 -= l.Qte2;
    // The last row takes what rounding left: a quantity of 10 over three equal thirds gives 3.333
    // each, and the last becomes 3.334.
    if (i + 1 == FLignes.size()) {
      l.Qte += reste;
      l.Qte2 += reste2;
    }
  }
  // Computed afresh from the rows rather than adjusted, so the balances agree with the quantities
  // just written, the last row's correction included.
  FSoldeQte = FQte;
  FSoldeQte2 = FQte2;
  for (const TLigneRepartie& l : FLignes) {
    FSoldeQte -= l.Qte;
    FSoldeQte2 -= l.Qte2;
  }
  FModifiee = true;
}

}  // namespace kel
