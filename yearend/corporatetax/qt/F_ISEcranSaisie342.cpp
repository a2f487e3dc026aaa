// The line screen 342 of form 2033-B (see F_ISEcranSaisie342.h).
#include "yearend/corporatetax/qt/F_ISEcranSaisie342.h"
#include "yearend/corporatetax/qt/EcranIS.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "reports/LiaisonExcel.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"

namespace kel {

namespace {

constexpr TCalcSaisie Saisie342 = TCalcSaisie::csSaisie;

// The regimes in their grid (three columns, four rows; an empty place), their two label lines and their marks
// under the letter "R" and under the others (none for 344).
struct TRegime342 {
  // A null Ref is an empty place in the grid; a null mark means the regime has no label to write.
  const char *Ref, *Libelle, *Suite, *MarqueR, *MarqueAutre;
};
const TRegime342 kRegimes342[4][3] = {
    {{"986", "Entreprises nouvelles", "(art. 44 sexies)", "316S", "65C31"},
     {"989", "Jeunes entreprises innovantes", "(44 sexies A)", "316C", "65C3"},
     {"138", "Zone de revitalisation rurale", "(art. 44 quindecies)", "3131", "65C381"}},
    {{nullptr, nullptr, nullptr, nullptr, nullptr},
     {"991", "Bassins d'emploi à", "redynamiser (44 duodecies)", "316A", "65C391"},
     {"992", "Bassins urbains à dynamiser-BUD", "(art. 44 sexdecies)", "316T", "65C351"}},
    {{"345", "ZFA (44 quaterdecies)", "", "316E", "65C331"},
     {"344", "Investissements outre-mer", "", nullptr, nullptr},
     {"993", "Zone de développement", "prioritaire (art. 44 septdecies)", "316P", "65C361"}},
    {{"987", "Zone franche urbaine", "(44. octies et 44 octies A)", "316O", "65C36"},
     {"127", "Zone restructuration de la", "défense (44 terdecies)", "316F", "65C341"},
     {"181", "Zone France Ruralités", "Revitalisation – (ZFRR)", "316K", "65C371"}},
};

}  // namespace

// The list pairs each code with its storage grouping, while the table above holds the position and
// the wording. A new regime needs an entry in both.
TFormISEcranSaisie342::TFormISEcranSaisie342(QWidget* Parent)
    : TFormISEcranSaisieSomme("FormISEcranSaisie342", "Ecran de saisie 342",
                              {{"BIC_2058A_L2", "986", Saisie342}, {"BIC_2058A_0V", "987", Saisie342},
                               {"BIC_2058A_PA", "127", Saisie342}, {"BIC_2058A_1F", "991", Saisie342},
                               {"BIC_2058A_HT", "181", Saisie342}, {"BIC_2058A_L5", "989", Saisie342},
                               {"BIC_2058A_PC", "138", Saisie342}, {"BIC_2058A_XF", "342", Saisie342},
                               {"BIC_2058A_PP", "992", Saisie342}, {"BIC_2058A_PB", "993", Saisie342},
                               {"BIC_2058A_2F", "345", Saisie342}, {"BIC_2058A_ZY", "344", Saisie342}},
                              "342", Parent) {
  // The cast is unchecked, so the body built by the base must keep a grid layout.
  auto* g = static_cast<QGridLayout*>(FCorps->layout());
  for (int ligne = 0; ligne < 4; ++ligne) {
    for (int colonne = 0; colonne < 3; ++colonne) {
      const TRegime342& r = kRegimes342[ligne][colonne];
      if (r.Ref == nullptr) continue;
      auto* panneau = new QWidget(FCorps);
      panneau->setObjectName(QString::fromStdString(std::string("Panel") + r.Ref));
      auto* v = new QGridLayout(panneau);
      v->addWidget(new QLabel(QString::fromUtf8(r.Libelle), panneau), 0, 0, 1, 2);
      v->addWidget(new QLabel(QString::fromUtf8(r.Suite), panneau), 1, 0, 1, 2);
      v->addWidget(new QLabel(QString::fromUtf8(r.Ref), panneau), 2, 0);
      // Finds the grouping that belongs to the table's code. Without a match no edit would be
      // added, and the lines below would take the previous regime's edit through FEdits.back().
      for (const TRefRegroup& ref : FRefs)
        if (std::string(ref.Ref) == r.Ref) AjouterEdit(panneau, ref);
      FEdits.back()->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
      FEdits.back()->setMaxLength(12);
      v->addWidget(FEdits.back(), 2, 1);
      g->addWidget(panneau, ligne, colonne);
    }
  }
  LabelMonnaieTotal = new TLabelMonnaie(FCorps);
  LabelMonnaieTotal->setObjectName("LabelMonnaieTotal342");
  g->addWidget(new QLabel(QString::fromUtf8("Total abattement sur le bénéfice et exonérations  342"), FCorps), 4, 0, 1, 2);
  g->addWidget(LabelMonnaieTotal, 4, 2);
  // Added after the regimes, on row 5 under the total of row 4, because the regime panels fill
  // rows 0 to 3.
  AjouterEdit(FCorps, {"BIC_2058A_XF", "342", Saisie342});
  FEdits.back()->setMaxLength(12);  // the calculator hint is the amount edit's own
  g->addWidget(new QLabel(QString::fromUtf8("Montant 342 saisie"), FCorps), 5, 0, 1, 2);
  g->addWidget(FEdits.back(), 5, 2);
  EntreeVersChampSuivant(*this);
}

void TFormISEcranSaisie342::Enregistrer() {
  TFormISEcranSaisieSomme::Enregistrer();
  const bool r = ImpositionDossier() == 'R';
  const int32_t mois = MoisRevisionIS();
  for (const auto& rangee : kRegimes342) {
    for (const TRegime342& regime : rangee) {
      // The null Ref is tested first, so Edit() is not asked for an empty place. One column of
      // marks is used per save: for 986, "316S" when the letter is 'R' and "65C31" otherwise.
      const char* marque = regime.Ref == nullptr ? nullptr : r ? regime.MarqueR : regime.MarqueAutre;
      if (marque == nullptr) continue;
      const Currency m = MontantEditIS(*Edit(regime.Ref));
      // An unset or zero amount writes an empty text, which replaces an "X" left by an earlier
      // save. 5000 in 986 writes "X", and so would a negative amount.
      EcrireLibelleExtraComptable(CodeStatRegroupement(marque), (m != MontantNonRenseigne && m != Currency()) ? "X" : "", mois);
    }
  }
  // Kept after the base's save, so that Resultat is the last value written for this grouping,
  // which is also the one paired with edit 342.
  EcrireValeurExtraComptable("BIC_2058A_XF", false, Resultat);
}

}  // namespace kel
