// "Liste des subventions" on Qt 6 Widgets: the investment subsidies of the dossier with the year-end release
// entry "ORI_RSUB" (prepared and previewed, reconciled, deleted), the subsidy card for adding and changing, and
// the renumbering or duplication of a subsidy with its plan (assets/yearend/RepriseSubventions.h); the
// renumbering window; the subsidy prints from "&Edition"; the automatic generator TOGELSE of the release. Main thread only.
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <memory>
#include <string>

#include "assets/yearend/RepriseSubventions.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormModifierNumeroSubventionEquipement : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormModifierNumeroSubventionEquipement(QWidget* Parent = nullptr);
  // Shown modally on the old number; true when closed with OK.
  bool AfficherFeuille(const std::string& Numero);
  void Preparer(const std::string& Numero);
  std::string NouveauNumero() const;

  QLineEdit *EditAncien, *EditNouveau;
  QPushButton *BitBtnOK, *BitBtnAnnuler;
};

class TFormListeSubventionEquipement : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormListeSubventionEquipement(QWidget* Parent = nullptr);

  // After the check of the revision settings, the list shown modally.
  void AfficherFeuille();
  void ChargerGrille();
  void ActiverBoutons();

  QTableWidget* AdvColumnGridSubventionEquipement;
  QPushButton *BitBtnAjouter, *BitBtnModifier, *BitBtnSupprimer, *BitBtnSupprEcr, *BitBtnImmobilisations, *BitBtnFermer;
  QToolButton *BitBtnEcriture, *BitBtnEdition;
  // The four subsidy prints, each through the subsidy print window on its page.
  QAction *ActionEditionListe, *ActionEditionCarac, *ActionEditionSuivi, *ActionEditionPlan;
  QAction *ActionCreerEcritures, *ActionRapprochement, *ActionModifierNumero, *ActionDupliquer;

  // The subsidy of the selected row (empty without rows).
  std::string CodeCourant() const;
  // The renumbering (Supprimer) or duplication of the selected subsidy to the number typed in the window.
  void CopierCourante(bool Supprimer);
  // The window asking the new number (tests answer it).
  std::function<bool(const std::string& Ancien, std::string& Nouveau)> DemanderNumero;
};

// The automatic generator of the subsidy release used by the mass generation of year-end entries.
class TOGELSE : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
