// The corporate income tax of an exercise (see CalculIS.h).
#include "yearend/corporatetax/tax/CalculIS.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/MontantsIS.h"

namespace kel {

namespace {

bool Vide(Currency M) { return M == MontantNonRenseigne; }

// A number of a text or numeric column, either decimal separator; false for an empty or unreadable value.
bool Nombre(const TField& F, double& Valeur) {
  // NULL and blank text both count as "no value", which LireMontantIS turns into
  // MontantNonRenseigne and LireTauxIS into 0. Text that is present but not numeric raises
  // EGestion with the column's name instead.
  if (F.IsNull()) return false;
  const std::string t = Trim(F.AsString());
  if (t.empty()) return false;
  if (LireReelIS(t, Valeur)) return true;
  throw EGestion(Format("Valeur non numérique (%s) : %s", F.FieldName(), t));
}

// No WHERE clause: CALCUL_IMPOT is handled as a one-row table. The query comes back open and may
// be at Eof, so callers test that before reading a field.
std::unique_ptr<TKELQuery> Ligne(const std::string& Alias, const std::string& Colonne) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, "SELECT " + Colonne + " FROM CALCUL_IMPOT", false);
  q->Open();
  return q;
}

std::string TexteColonne(const std::string& Alias, const std::string& Colonne) {
  std::unique_ptr<TKELQuery> q = Ligne(Alias, Colonne);
  if (q->Eof() || q->FieldByName(Colonne).IsNull()) return {};
  return Trim(q->FieldByName(Colonne).AsString());
}

Currency Euro(Currency M) { return Currency::DepuisEntier(KELFormater::Arrondi(M)); }

}  // namespace

void CreerLigneCalculImpot(const std::string& Alias) {
  // EcrireColonnesIS relies on this row, because an UPDATE on an empty table would store nothing.
  if (KELBdd::CompterNbEnregTable(Alias, "CALCUL_IMPOT") == 0)
    KELBdd::ExecuterSQL(Alias, "INSERT INTO CALCUL_IMPOT (CALC_TAUX) VALUES (NULL)");
}

Currency LireMontantIS(const std::string& Colonne) {
  std::unique_ptr<TKELQuery> q = Ligne(kAliasRevisionDossierIS, Colonne);
  double v = 0;
  if (q->Eof() || !Nombre(q->FieldByName(Colonne), v)) return MontantNonRenseigne;
  return Currency::DepuisDouble(v);
}

double LireTauxIS(const std::string& Colonne) {
  std::unique_ptr<TKELQuery> q = Ligne(kAliasRevisionDossierIS, Colonne);
  double v = 0;
  if (q->Eof() || !Nombre(q->FieldByName(Colonne), v)) return 0;
  return v;
}

bool LireOptionIS(const std::string& Colonne) {
  const std::string t = UpperCase(TexteColonne(kAliasRevisionDossierIS, Colonne));
  // Case is ignored, and any other text, an empty column included, reads as false.
  return t == "TRUE" || t == "VRAI" || t == "-1" || t == "1" || t == "O" || t == "OUI";
}

TDateTime LireDateIS(const std::string& Colonne) {
  std::unique_ptr<TKELQuery> q = Ligne(kAliasRevisionDossierIS, Colonne);
  if (q->Eof() || q->FieldByName(Colonne).IsNull()) return 0;
  // The time part is dropped so that only whole days are compared; 0 stands for no date.
  return std::floor(q->FieldByName(Colonne).AsDateTime());
}

void EcrireColonnesIS(const std::string& Affectations) {
  CreerLigneCalculImpot();
  KELBdd::ExecuterSQL(kAliasRevisionDossierIS, "UPDATE CALCUL_IMPOT SET " + Affectations);
}

std::string LitteralMontantIS(Currency Montant) {
  // An absent amount is written as NULL, so LireMontantIS reads it back as absent and not as 0.
  return Vide(Montant) ? std::string("NULL") : KELValSQLJet::Instance().Monnaie(Montant);
}

std::string CompteCalculImpot(const std::string& Colonne) {
  std::string compte = TexteColonne(kAliasRevisionDossierIS, Colonne);
  // The dossier's own account wins, the firm's serving only when it is blank. With neither, the
  // result stays empty and is not padded with zeros.
  if (compte.empty()) compte = TexteColonne(kAliasRevisionCabinetIS, Colonne);
  return compte.empty() ? compte : CompleterZerosCompte(compte);
}

Currency MontantLigneIS(Currency Base, double Taux) {
  // Tested before the absent base: a rate of 0 gives 0 even without a base, whereas an absent base
  // with a real rate stays absent.
  if (Taux == 0 || Base == Currency()) return Currency();
  if (Vide(Base)) return MontantNonRenseigne;
  // Rounded twice, first the base and then the tax: 1 000.60 at 15 % gives 1 001 x 0.15 = 150.15,
  // hence 150.
  return Currency::DepuisEntier(KELFormater::Arrondi(static_cast<double>(KELFormater::Arrondi(Base)) * Taux / 100));
}

Currency SommeMontantsIS(std::initializer_list<Currency> Montants) {
  // The total starts absent and becomes a number at the first amount present: {absent, 100, 0}
  // gives 100, while absent amounts alone give absent. Each term is rounded before it is added, so
  // 10.40 + 10.40 gives 20.
  Currency total = MontantNonRenseigne;
  for (const Currency m : Montants) {
    if (Vide(m)) continue;
    total = (Vide(total) ? Currency() : total) + Euro(m);
  }
  return total;
}

TDateTime FinPeriodeIS() {
  const TDateTime rev = std::floor(DateRevision()), fin = std::floor(FinExercice());
  // A revision date that is missing or later than the exercise's end falls back to that end.
  return rev > fin || rev == 0 ? fin : rev;
}

Currency PlafondTauxReduitDossier() {
  const TDateTime fin = FinPeriodeIS();
  return PlafondProrataExercice(fin, DebutExercice(), Currency::DepuisEntier(PlafondTauxReduit(false, fin)));
}

void ContributionSocialeIS(Currency Total, Currency Abattement, double Taux, Currency& Base, Currency& Contribution) {
  const Currency t = Vide(Total) ? Currency() : Total;
  const Currency abat = Vide(Abattement) ? Currency() : Abattement;
  // An abatement at or above the total leaves a base of 0. Otherwise, a total of 800 000 less 763
  // 000 leaves 37 000, which at 3.3 % gives 1 221.
  Base = abat >= t ? Currency() : t - abat;
  Contribution = KELFormater::ArrondiMonnetaire(Base.EnDouble() * Taux / 100);
}

TResultatIS CalculerIS(const TDonneesIS& D) { return CalculerIS(D, BaremeCalculISDossier()); }

TResultatIS CalculerIS(const TDonneesIS& D, TBaremeCalculIS Bareme) {
  TResultatIS r;
  const auto zero = [](Currency M) { return Vide(M) ? Currency() : M; };
  // Given bases are used only as a pair; with just one of them, both are worked out again from the
  // scale.
  if (D.Base3 && D.Base4) {
    r.Base3 = *D.Base3;
    r.Base4 = *D.Base4;
  } else {
    // Absent amounts count as 0 for the split only; the tax lines below take the bases as given,
    // so an absent one can still give an absent tax.
    const TRepartitionIS s = RepartirBeneficeTaux(Bareme, FinPeriodeIS(), zero(D.Base1), zero(D.Base2), zero(D.Resultat));
    r.Base3 = s.BaseTauxPlein;
    r.Base4 = s.BaseTauxNormalReduit;
  }
  r.Montant1 = MontantLigneIS(D.Base1, D.Taux1);
  r.Montant2 = MontantLigneIS(D.Base2, D.Taux2);
  r.Montant3 = MontantLigneIS(r.Base3, D.Taux3);
  r.Montant4 = MontantLigneIS(r.Base4, D.Taux4);
  r.MontantLongTerme = MontantLigneIS(D.BaseLongTerme, D.TauxLongTerme);
  r.Total = SommeMontantsIS({r.Montant1, r.Montant2, r.Montant4, r.Montant3, r.MontantLongTerme});
  r.TotalNegatif = !Vide(r.Total) && r.Total < Currency();
  ContributionSocialeIS(r.Total, D.Abattement, D.TauxContribution, r.BaseApresAbattement, r.Contribution);
  // The alert only informs: the contribution computed above is left unchanged. A turnover equal to
  // the threshold already raises it.
  r.AlerteExoneration = D.Exoneration && !Vide(D.ChiffreAffaires) &&
                        D.ChiffreAffaires >= Currency::DepuisEntier(SeuilExonerationContributionIS);
  return r;
}

void EnregistrerBasesIS(const TResultatIS& R) {
  EcrireColonnesIS("CALC_BASE3 = " + LitteralMontantIS(R.Base3) + ", CALC_BASE4 = " + LitteralMontantIS(R.Base4));
}

std::string AfficherTauxIS(double Taux) {
  const double entier = std::trunc(Taux);
  // Both 33.33 and 100/3 leave a fraction that rounds to 33 hundredths, so both show as "33 1/3".
  if (KELFormater::Arrondi((Taux - entier) * 100) == 33) return Format("%d 1/3", static_cast<int>(entier));
  return FloatToStr(Taux);
}

double TauxSaisiIS(double Taux) {
  // A typed 33.33 becomes the exact third, otherwise a base of 100 000 would give 33 330 and not
  // 33 333. The small addend keeps a product falling just under 3333 from being truncated to 3332.
  return static_cast<int64_t>(std::trunc(Taux * 100 + 1e-9)) == 3333 ? 100.0 / 3 : Taux;
}

// Base3 and Base4 are not filled here, so CalculerIS splits the profit again unless the caller
// sets both.
TDonneesIS LireDonneesIS(Currency Resultat, Currency ChiffreAffaires) {
  TDonneesIS d;
  d.Resultat = Resultat;
  d.ChiffreAffaires = ChiffreAffaires;
  d.Base1 = LireMontantIS("CALC_BASE1");
  d.Taux1 = LireTauxIS("CALC_TAUX1");
  d.Base2 = LireMontantIS("CALC_BASE2");
  d.Taux2 = LireTauxIS("CALC_TAUX2");
  d.Taux3 = LireTauxIS("CALC_TAUX3");
  d.Taux4 = LireTauxIS("CALC_TAUX4");
  d.BaseLongTerme = LireMontantIS("CALC_BASE_SPE");
  d.TauxLongTerme = LireTauxIS("CALC_TAUX_SPE");
  d.Abattement = LireMontantIS("CALC_ABAT");
  d.TauxContribution = LireTauxIS("CALC_TAUX");
  d.Exoneration = LireOptionIS("CALC_EXO_CS");
  return d;
}

}  // namespace kel
