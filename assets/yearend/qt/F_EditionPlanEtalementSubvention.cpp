// The subsidies' spreading-plan print (see F_EditionPlanEtalementSubvention.h).
#include "assets/yearend/qt/F_EditionPlanEtalementSubvention.h"

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

std::string MontantPlan(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// An empty account gives an empty text, which avoids printing a lone " - " and looking up a label
// for nothing.
std::string AvecLibelle(const std::string& Compte) {
  return Compte.empty() ? std::string() : Compte + " - " + LibelleCompte(Compte);
}

}  // namespace

std::string DureePlanEtalement(double Duree) {
  int32_t annees = 0, mois = 0;
  KELFormater::ConvertirDureeEnAnneeMois(Duree, annees, mois);
  // French keeps the singular below two, so 0 and 1 take "an": 1 year and 6 months give "1 an 6
  // mois", 3 years and 0 months give "3 ans 0 mois". The months are printed even when they are
  // zero.
  return std::to_string(annees) + (annees < 2 ? " an " : " ans ") + std::to_string(mois) + " mois";
}

TFormEditionPlanEtalementSubvention::TFormEditionPlanEtalementSubvention(QWidget* Parent)
    : TFormEditionSubventionBase(Parent) {
  // The whole layout is built once, here. The cells are lambdas evaluated while printing, so
  // Selection and FLignes may be filled after construction and changed between two prints.
  setObjectName("FormEditionPlanEtalementSubvention");
  TQRCustomBand& entete = EnteteRapport("QuickRepPlan", 38, DebutExercice(), FinExercice());
  // Sorted by account, the account comes first, in the headers as on each subsidy.
  const auto premiere = [this](bool Compte) { return Selection.TriParCompte == Compte; };
  // premiere(false) is true when the sort is not by account. This title and the next one swap
  // their texts on the same flag as QRExprSubvention and QRExprCompte below, so the four must
  // change together.
  Expression(entete, "QRExprEnteteSubvention",
             [premiere]() -> std::string { return premiere(false) ? "N° Subvention - Objet" : "N° Compte - Libellé"; }, 0, 24, 55,
             taGauche, fsGras);
  Expression(entete, "QRExprEnteteCompte",
             [premiere]() -> std::string { return premiere(false) ? "N° Compte - Libellé" : "N° Subvention - Objet"; }, 0, 28, 55,
             taGauche, fsGras);
  const struct {
    const char *Nom, *Texte;
    double Gauche, Haut, Largeur;
    TAlignementTexte Alignement;
  } colonnes[] = {{"CB", "CB", 56, 24, 6, taGauche},
                  {"Montant", "Montant", 62, 24, 22, taDroite},
                  {"Mode", "Mode", 86, 24, 8, taGauche},
                  {"Taux", "Taux", 94, 24, 14, taDroite},
                  {"Immo", "N° immobilisation", 110, 24, 45, taGauche},
                  {"LibImmo", "Libellé immobilisation", 110, 28, 45, taGauche},
                  {"FinReprise", "Date fin reprise", 155, 24, 18, taGauche},
                  {"Duree", "Durée", 174, 24, 16, taGauche}};
  for (const auto& c : colonnes)
    Libelle(entete, std::string("QRLabel") + c.Nom, c.Texte, c.Gauche, c.Haut, c.Largeur, c.Alignement, fsGras);
  // Four year and amount pairs share a line, 40 apart: the years start at 30, 70, 110 and 150, the
  // amounts at 44, 84, 124 and 164. The detail band uses the same formulas to stay under these
  // titles.
  for (int j = 0; j < 4; ++j) {
    Libelle(entete, "QRLabelExercice" + std::to_string(j + 1), "Exercice", 30 + j * 40, 33, 14, taGauche, fsGras);
    Libelle(entete, "QRLabelReprise" + std::to_string(j + 1), "Reprise", 44 + j * 40, 33, 24, taDroite, fsGras);
  }

  // Reads the current row without checking its position, so it may be used only in cells printed
  // for a real row.
  const auto l = [this]() -> const TLignePlanEtalement& { return FLignes[Ligne()]; };
  const auto s = [l]() -> const TSubvention& { return l().Subvention; };
  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupSubvention");
  groupe.Height = 10;
  // Consecutive rows with the same subsidy code stay under one heading. The bounds test gives an
  // empty key when there is no current row, where FLignes would be read out of range.
  groupe.Expression = [this] { return Ligne() >= 0 && Ligne() < NombreLignes() ? FLignes[Ligne()].Subvention.Code : ""; };
  Expression(groupe, "QRExprSubvention",
             [this, s] { return Selection.TriParCompte ? AvecLibelle(s().CptSubvention) : s().Code + " - " + s().Objet; },
             0, 0.5, 55);
  Expression(groupe, "QRExprCompte",
             [this, s] { return Selection.TriParCompte ? s().Code + " - " + s().Objet : AvecLibelle(s().CptSubvention); },
             0, 5, 55);
  // The leasing mark.
  Expression(groupe, "QRExprCB", [s] { return s().CreditBail ? "X" : ""; }, 56, 0.5, 6);
  Expression(groupe, "QRExprMontant", [s] { return MontantPlan(s().Montant); }, 62, 0.5, 22, taDroite);
  Expression(groupe, "QRExprMode", [s] { return s().Mode; }, 86, 0.5, 8);
  // The rate is always shown with four decimals.
  Expression(groupe, "QRExprTaux", [s] { return FloatToStrFixe(s().Taux.EnDouble(), 4); }, 94, 0.5, 14, taDroite);
  Expression(groupe, "QRExprImmo", [s] { return s().ImNum; }, 110, 0.5, 45);
  Expression(groupe, "QRExprLibImmo", [s] { return s().ImLib; }, 110, 5, 45);
  // A date of 0 means that no end is known and leaves the cell blank.
  Expression(groupe, "QRExprFinReprise",
             [s] { return s().FinReprise > 0 ? KELFormater::Date(s().FinReprise) : std::string(); }, 155, 0.5, 18);
  Expression(groupe, "QRExprDuree", [s] { return DureePlanEtalement(s().Duree); }, 174, 0.5, 16);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  for (int j = 0; j < 4; ++j) {
    // Year 0 marks an unused slot on the line: a row with 2024, 2025, 0, 0 prints two years and
    // leaves the other two cells empty.
    Expression(detail, "QRExprAnnee" + std::to_string(j + 1),
               [l, j] { return l().Annees[j] == 0 ? std::string() : std::to_string(l().Annees[j]); }, 30 + j * 40, 0.5, 14);
    Expression(detail, "QRExprReprise" + std::to_string(j + 1),
               [l, j] {
                 // The unused slot is tested first, so that no amount is worked out for a year
                 // that does not exist.
                 if (l().Annees[j] == 0) return std::string();
                 // The amount goes through RepriseAffichee with the year and the end date of the
                 // subsidy, and the blank is decided on that result: a displayed amount of zero
                 // prints nothing, although its year stays visible.
                 const Currency r = RepriseAffichee(l().Annees[j], l().Reprises[j], l().Subvention.FinReprise);
                 return r == Currency() ? std::string() : MontantPlan(r);
               },
               44 + j * 40, 0.5, 24, taDroite);
  }
  PiedDePage();
  // Handed to the form last, once the bands and the page footer are in place.
  DefinirQuickRep(FRapport);
}

// Replaces all the rows from the current Selection, so the choices must be set before this call.
// The sort flag is read again while printing and should not change in between, or the headings
// would no longer match the order of the rows.
void TFormEditionPlanEtalementSubvention::Selectionner() { FLignes = LignesPlanEtalement(Selection); }

}  // namespace kel
