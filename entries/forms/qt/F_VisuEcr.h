// "Visualisation des écritures": the lines of one stored entry, or of a list of entries, read only, for the windows
// that let the user see an entry (ledger, balance, lettering, searches...). In management mode (asked by the caller,
// granted with the right "CCOR" on a dossier without partial lock) the entry under the cursor may be corrected in
// the entry form of the dossier's entry mode or deleted; it is copied to the clipboard in every mode (Ctrl+C). The
// caller reads ModificationPossible after the display to know whether to reload its own data.
//
// One window at a time: the program's instance is made by the form registry (FormVisuEcr), a caller may keep its
// own. Main thread, dossier open.
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <string>

#include "data/memtable/MemTable.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/KELListes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TDBGrid;
class TBoutonGED;

class TFormVisuEcr : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVisuEcr(QWidget* Parent = nullptr);
  ~TFormVisuEcr() override;

  // Entry EcrCode positioned on line LeCode (> 0), else on the first line of account CptCode (not empty), else on
  // its first line; modal unless AfficherEnFenetreLibre. A code of 0 or less shows nothing. A second display while
  // the window is open is refused with a warning. EGestion for an unknown entry or journal.
  void AfficherEcriture(int32_t EcrCode, int32_t LeCode = 0, const std::string& CptCode = "");
  // Every line of the listed entries, modal; EGestion for an empty list.
  void AfficherMultiEcriture(const TListeEntier& ListeEcr);

  bool Gestion() const;
  void SetGestion(bool Valeur);
  void SetAfficherEnFenetreLibre(bool Valeur) { FAfficherEnFenetreLibre = Valeur; }
  void SetCacherBoutons(bool Valeur) { FCacherBoutons = Valeur; }
  void SetAutoriserLettrage(bool Valeur) { FAutoriserLettrage = Valeur; }
  bool ModificationPossible() const { return FModificationPossible; }
  const std::string& Journal() const { return FJournal; }
  int32_t NumEcr() const { return FNumEcr; }
  int32_t LeCode() const { return FLeCode; }
  int32_t Annee() const { return FAnnee; }
  int32_t Mois() const { return FMois; }
  int32_t Jour() const { return FJour; }
  int32_t EcrCode() const { return FEcrCode; }

  // The commands on the entry under the cursor.
  void Corriger();
  void Supprimer();
  // "Modif/Copie écr.": the entry's date and/or journal changed, or the entry copied, in its own window.
  void ModifierDateJournal();
  // "Bd. remise de chq.": the temporary cheque slip of the entry, through the entry forms' installed generator;
  // enabled only on an entry of a treasury journal with a generator installed, refused while the slip management
  // window is shown.
  void BordereauRemiseCheque();
  void CopierEcriture();
  // The grid positioned on the first row matching the search text for the checked criterion.
  void Rechercher();
  // The label column takes the grid's width left by the other shown columns, less 46 (at least 130).
  void DimensionnerLibelle();

  TDBGrid* DBGridLIGNE_ECRITURE;
  QWidget *PanelGestion, *PanelRecherche;
  // The document store's panel and button; the "G." column stands at ColonneGED.
  QWidget* PanelGED = nullptr;
  TBoutonGED* BoutonGED = nullptr;
  static constexpr int ColonneGED = 7;
  QAction *MenuItemSepGED = nullptr, *MenuItemOuvrirDocument = nullptr, *MenuItemLierDocument = nullptr,
          *MenuItemSupprimerLienDocument = nullptr, *MenuItemSupprimerDocument = nullptr,
          *MenuItemCollerDocument = nullptr;
  // The line menu's document commands: shown where documents may be filed, linking also in company access with
  // the right "TGED", deleting and pasting outside company access; enabled as the document button's.
  void PreparerMenuGEDLigne();
  QPushButton *BitBtnModifier, *BitBtnSupprimer, *BitBtnModifDteJnl, *BitBtnBdxRemiseCheque, *BitBtnFermer;
  // The help marker of "Bd. remise de chq.".
  QWidget* ContexteBdRemiseChq;
  QRadioButton *RadioDate, *RadioPiece, *RadioCompte, *RadioLibelle, *RadioFacture;
  QLineEdit* EditRecherche;
  QMenu* PopupMenuLigneEcriture;
  QAction *MenuItemCorrection, *MenuItemSupprimer, *MenuItemModifDteJnl, *MenuItemCopier;
  TMemTable QueryLIGNE_ECRITURE;

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // The document link of the line under the cursor: the line's, else the entry's; none without a journal type.
  std::string LienGEDLigne();
  void AvantMenuGED(int32_t& DaaId);
  // A document linked (or pasted): to the entry on a piece journal, to the line otherwise.
  void StockerLienGED(int32_t DaaId);
  // Both the entry's and the line's links cleared.
  void RetirerLienGED();
  // After a link stored or cleared: ModificationPossible set, the lines read again.
  void ApresChangementLienGED();
  // Reads the lines of the entries into the grid (first row current).
  void Charger(const std::vector<int32_t>& Codes, const std::string& TypeJournal);
  // Reads them again, on the same entry when it is still there.
  void Recharger();
  void Fermeture();
  TDateTime DateLigne();
  // The refusals a deletion and a change of date or journal share (company lock, blocked journal, entry blocked
  // by a collaborator, assistant entry, definitive editions), each with its message.
  bool RefusEcritureBloquee(TOperationJournal Operation);

  std::string FJournal, FTypeJournal;
  std::vector<int32_t> FCodes;
  bool FAfficherEnFenetreLibre = false, FCacherBoutons = false, FDossierLibre = true, FAutoriserLettrage = true;
  bool FModificationPossible = false, FGestionDemandee = false;
  int32_t FAnnee = 0, FMois = 0, FJour = 0, FNumEcr = 0, FLeCode = 0, FEcrCode = 0;
  TDataSource FSource;
};

// The program's viewer, made by the form registry on first use.
TFormVisuEcr& FormVisuEcr();

}  // namespace kel
