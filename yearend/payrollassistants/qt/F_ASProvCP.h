// The paid-leave provision assistant on Qt 6 Widgets, over yearend/payrollassistants/ProvisionsCP.h: the window
// "Provisions pour congés payés" (the totals, the two global rates, the employees of the current column set in
// name order, the entry's preview or reconciliation, its deletion, the settings, the print) and its settings
// dialog in its two views (accounts; calculation mode, whose OK recomputes the N provisions), and the payroll
// recovery through its mode dialog ("Récup. paie...", offered when the dossier's payroll base of the revision year
// or the next one exists, outside the company access). A waiting payroll year-end file is imported at opening. Main thread, dossier open.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <memory>
#include <string>

#include "ui/qt/KELFormes.h"
#include "yearend/payrollassistants/ProvisionsCP.h"
#include "yearend/payrollassistants/qt/F_ASProvisionSalaries.h"

namespace kel {

class TFormAsProvCPParamCpts : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAsProvCPParamCpts(QWidget* Parent = nullptr);
  // 1: the accounts view; any other value: the calculation-mode view.
  int FParametrageCpt = 1;
  bool EnregistrerModification = true;
  void Charger();
  void Retablir();

  std::array<QLineEdit*, 6> Comptes{};
  std::array<QLabel*, 6> Racines{};
  std::array<QPushButton*, 6> Choix{};
  QWidget *GroupeComptes, *GroupeMode;
  QButtonGroup* ModeCalcul;
  QPushButton *BtnRetablir, *BtnOk, *BtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  // The accounts and the mode as shown, so that a close other than "&OK" saves only what was changed.
  std::array<QString, 6> FComptesLus;
  int FModeLu = 0;
};

// "Mode de récupération": the amounts ("Provision", "Dernier salaire" with its date), the rates ("Globale",
// "Individuelle") and the rows ("Mettre à jour", "Ecraser"); "&Ok" only once the three are chosen, a salary date
// after the revision date refused with the dialog left open.
class TFormTypeRecupPaie : public TKELForm {
  Q_OBJECT
public:
  explicit TFormTypeRecupPaie(QWidget* Parent = nullptr);
  TChoixRecupCP Choix;
  QButtonGroup *Montants, *Taux, *Traitement;
  QWidget* GroupeDate;
  QLineEdit* DateRecup;
  QPushButton *BtnOk, *BtnAnnuler;
  void Valider();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Actualiser();
};

class TFormASProvCP : public TFormASProvisionSalaries {
  Q_OBJECT
public:
  explicit TFormASProvCP(QWidget* Parent = nullptr);
  // False, after its message, when the revision settings are incomplete; otherwise shows the window modally.
  bool AfficherFeuille();
  // The opening without showing: the column sets, the waiting payroll file, the rows and totals.
  bool Preparer();
  void Charger() override;
  void Parametrer(int Vue);
  void Supprimer() override;
  // "Effacer taux sociaux" / "Effacer taux fiscaux": after "Etes-vous sûr ?", that rate of the current set made 0
  // on every row.
  void EffacerTaux(bool Social);
  void RecupererPaie();
  // The search edit's text: the grid on the first employee whose name is not before it (the last one after all).
  void ChercherSalarie(const QString& Texte);

  QLineEdit* Recherche;
  QLabel *LabelSalaires, *LabelProvisions;
  QPushButton* BtnVisuEcr;
  TFormAsProvCPParamCpts* Param;
  TFormTypeRecupPaie* TypeRecup;

protected:
  std::unique_ptr<TFormASSalariePaie> FicheSalarie() override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // Nom and Prénom share the width the other columns leave, less 58 pixels, 100 at least for the two.
  void AjusterColonnes();
};

}  // namespace kel
