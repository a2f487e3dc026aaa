// The web work recovery window on Qt 6 Widgets: the entries made on the web journal by journal (selection by
// Space, double click or the journal buttons; client tasks, notes and deposit-service documents from the
// pop-up menu), the chart-of-accounts operations with the web account beside the local one, the bank lines
// whose account can be corrected, the deletions decided on the web, and the other operations; "&Intégrer"
// runs the checks and the question, then closes with OK. Every rule is TRecupEcrWeb's (dossier/web): the
// window shows its data and hands it the commands. Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include <vector>

#include "dossier/web/RecupEcrWeb.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormRecupEcrWeb : public TFicheBDD {
  Q_OBJECT
 public:
  explicit TFormRecupEcrWeb(TRecupEcrWeb& Logique, QWidget* Parent = nullptr);

  // Runs the window through the program's modal runner; true when it closed with OK.
  bool ShowModal();
  // What showing does: tabs, header panel, the first journal's lines (also called by ShowModal).
  void FormShow();

  // Top panel.
  QWidget* PanelHaut;
  QLabel* LabelDesequilibre;
  // "Liste des journaux".
  QWidget* TabJournaux;
  QTabBar* TabControlJNL;
  QLabel* LabelJournalBloque;
  QTableWidget* DBGridLIGNE_ECRITURE;
  QWidget* PanelAnalytique;
  QTableWidget* DBGridAnalytique;
  QWidget* PanelBoutonsEcritures;
  QPushButton* XPBitBtnSelectJnl;
  QPushButton* XPBitBtnDeselectJnl;
  QPushButton* XPBitBtnDeselectTout;
  QPushButton* XPBitBtnTacheClient;
  QMenu* PopupMenuLigneEcriture;
  QAction* MenuItemVisuIVarko;
  QAction* MenuItemSupprimerLienIVarko;
  QAction* MenuItemRemettreLienIVarko;
  QAction* MenuItemNoteEcr;
  QAction* MenuItemSupprTache;
  // "Modifications de compte".
  QWidget* TabComptes;
  QTreeWidget* TreeViewSynchro;
  QWidget* PanelCompte;
  QLineEdit *EditCode, *EditLib, *EditTva, *EditCompteRef, *EditRegroup, *EditCentralisation, *EditLettrable,
      *EditNiveauRelance;
  QLabel* LabelNiveauRelance;
  QWidget* PanelBoutonsOperations;
  QPushButton* XPBitBtnOperations;
  QPushButton* XPBitBtnNote;
  QMenu* PopupMenuOpSynchro;
  QAction* MenuItemRecupererTout;
  QAction* MenuItemExclureTout;
  QAction* MenuItemRecupererUne;
  QAction* MenuItemExclureUne;
  // "KELBanque".
  QWidget* TabBanque;
  QTableWidget* DBAdvGridKelBanqueInfo;
  QPushButton* XPBitBtnNePasRecuperer;
  // "Suppression d'écriture".
  QWidget* TabSuppression;
  QTableWidget* DBGridSupEcr;
  // "Autres opérations".
  QWidget* TabAutres;
  QPlainTextEdit* MemoAutres;
  QWidget* PanelRelance;
  QCheckBox* CheckRelance;
  // Bottom.
  QPushButton* BitBtnOk;
  QPushButton* BitBtnFermer;

  // The column of the bank grid's account and of its document.
  static constexpr int ColonneCompteBanque = 6;
  static constexpr int ColonneDocBanque = 7;

  // The entry of each row of the entry grid.
  std::vector<int32_t> EcrituresAffichees() const;

 protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  // Back from another window (a note, a client task): the current journal's lines are read again.
  void Activate() override;

 private:
  void TabControlJNLChange();
  void RemplirLignes();
  void PeindreLignes();
  void LigneCourante(int Ligne);
  void BasculerSelection();
  void AllerEcriture(int Ligne);
  // The entry pop-up menu's items enabled for the current row (when it opens, and before its keys run).
  void ActiverMenuLigneEcriture();
  void PopupLigneEcriture(const QPoint& Position);
  void TacheClient();
  void RemplirArbre();
  void TreeViewSynchroChange();
  void PopupOpSynchro();
  void RemplirBanque();
  void BanqueCelluleModifiee(QTableWidgetItem* Item);
  void BanqueDoubleClic(int Ligne, int Colonne);
  void RemplirSuppressions();
  void PeindreSuppressions();
  void SuppressionVoisine(bool Avant);
  void PageControlChange();
  void BitBtnOkClick();
  TPageRecupEcrWeb PageCourante() const;
  void Proteger(const std::function<void()>& Action);

  TRecupEcrWeb& FLogique;
  int32_t FEcrSelect = 0;          // ListeEcrSelect: the entry under the cursor
  int32_t FEcrCodeSupSelect = -1;  // the entry under the cursor on the deletion tab
  bool FRemplissage = false;
  QPoint FPositionNote;
};

// Makes this window the one the web integration shows (a program with windows calls it at start-up).
void InstallerFenetreRecupEcrWeb();

}  // namespace kel
