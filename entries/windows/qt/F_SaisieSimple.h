// The window "Saisie simplifiée" that hosts the simple-entry frame: opened freely (both pages, purchase/sales
// entries and bank/cash slips), or piloted by an entry form on one purchase or sales entry whose header may be
// known already, then closing once that entry is stored. It gives access to the settings windows the simple
// entry depends on (journals, chart, HT accounts, VAT); after one of them the model reloads its tables. The
// current simple-entry model lives while the window lives. Main thread, dossier open.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <string>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TEcritureAchatVente;
class TFormCompte;
class TFormJournal;
class TFormParamComptesHT;
class TFormParamTVA;
class TFrameSaisieSimpleContent;

class TFormSaisieSimple : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSaisieSimple(QWidget* Parent = nullptr);
  ~TFormSaisieSimple() override;

  // Free opening: the dossier model made current, the window shown modally.
  int AfficherFeuille();
  // Piloted opening on a purchase/sales entry (only its header is read; JnlNature 1, 2 or -1). True.
  bool AfficherFeuille(const TEcritureAchatVente& Ecriture, int32_t JnlNature);
  // The purchase/sales journal the user worked on.
  std::string DernierJnlAV() const;
  // JNL_RECH_CPT of the dossier's current journal row: "D" the dossier's PAR_RECH_CPT, "O" yes; any other
  // letter, or none, no automatic search.
  static bool RechercheCompteAuto();
  void AppliquerDroitsMenus();
  void XPBitBtnFermerClick();

  TFrameSaisieSimpleContent* FrameSaisieSimple;
  QWidget* PanelSaisie;
  QWidget* PanelParam;
  QPushButton* CBoutonListeParametrage;
  QPushButton* XPBitBtnFermer;
  QMenu* PopupMenuParametrage;
  QAction *MenuItemJournaux, *MenuItemPlanComptable, *MenuItemCptHT, *MenuItemParamTVA;

protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  // Escape at a journal step closes the window, whichever of its controls has the focus (the journal's list edit
  // would keep the key).
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  // The close box is "&Fermer": an entry being keyed is not lost without the question.
  void closeEvent(QCloseEvent* Event) override;

private:
  void PreparerFrame();
  bool SaisieEnCoursAbandonnee();
  // The entry in progress was given up at the closing button.
  bool FAbandonAccepte = false;
  void ChargerParametrage(const std::function<void()>& Afficher);
  bool FEstPilotee = false;
  TFormJournal* FFormJournal = nullptr;
  TFormCompte* FFormCompte = nullptr;
  TFormParamComptesHT* FFormParamComptesHT = nullptr;
  TFormParamTVA* FFormParamTVA = nullptr;
};

}  // namespace kel
