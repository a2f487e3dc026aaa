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
  QPushButton *BitBtnAjouter, *BitBtnModifier, *BitBtnSupprimer, *BitBtnParametres, *BitBtnSupprEcr, *BitBtnVisuEcr,
      *BitBtnImmobilisations, *BitBtnFermer;
  QToolButton *BitBtnEcriture, *BitBtnEdition;
  // The four subsidy prints, each through the subsidy print window on its page.
  QAction *ActionEditionListe, *ActionEditionCarac, *ActionEditionSuivi, *ActionEditionPlan;
  QAction *ActionCreerEcritures, *ActionRapprochement, *ActionModifierNumero, *ActionDupliquer;
  // The grid's menu besides the renumbering and the duplication.
  QAction *ActionAjouter, *ActionModifier, *ActionSupprimer, *ActionRecalculer;

  // The subsidy of the selected row (empty without rows).
  std::string CodeCourant() const;
  // The renumbering (Supprimer) or duplication of the selected subsidy to the number typed in the window.
  void CopierCourante(bool Supprimer);
  // The release plan of the selected subsidy rebuilt, then "Recalcul terminé !".
  void RecalculerEtalement();
  // A click on a column title: that column, ascending, then the other way on the next click.
  void Trier(int Colonne);
  // The window asking the new number (tests answer it).
  std::function<bool(const std::string& Ancien, std::string& Nouveau)> DemanderNumero;

  // The row indicator's mark on the current row.
  void MarquerLigneCourante();
  enum TColonne { colCode, colCompte, colOrganisme, colObjet, colMontant, colImmo, colLibImmo, NbColonnes };
  // The narrowest the object column gets on resizing.
  static constexpr int LargeurObjetMin = 60;
  void AjusterObjet();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void Ouvrir(const std::string& Code);
  void Supprimer();
  void AppliquerTri();
  int FColonneTri = colCode;
  bool FTriAsc = true;
};

// The automatic generator of the subsidy release used by the mass generation of year-end entries.
class TOGELSE : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
