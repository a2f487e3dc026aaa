// The base form of the windows that show data. It holds the data components placed on it (tables, queries,
// data sources, memory tables: a derived form hands them over in its constructor with their Tag, since
// data-layer datasets are no widgets), opens the tables when shown, posts them and closes queries and memory
// tables when hidden (Tag -2 stays open), closes tables and queries when destroyed, keeps its place and size
// (and those of its resizable panels, Tag -2) under RacineBaseRegistre, adds records with a key check,
// deletes after a question, answers F1 with the help, copies a data grid on Ctrl+C and turns "." into ","
// on request.
//
// Tags: -1 table not opened by OuvrirTables(); -2 query or memory table left open when hidden, table kept
// on its database by ChangerDataBase, panel resizable; -3 query kept on its database by
// ChangerDataBaseRequete. Widgets carry their Tag as the Qt property "Tag".
//
// Free-standing window (_Show): a top-level window without parent, with its own taskbar entry. Qt blocks
// every window under an application-modal dialog, and no window can enable itself again under one, so the
// free-standing window stays usable beside a modal dialog only when that dialog is modal to its own window
// (Qt::WindowModal); the program's dialogs opened from another form keep their application modality.
#pragma once

#include <QPointer>
#include <QTabWidget>

#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TKELQuery;
class TMemTable;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TKELBatchMove;

// The decimal-point key of the data forms (GererTouchePoint), for any control that reads typed numbers: a "."
// pressed in Objet reaches it as the decimal separator. True when Event was that key, then handled.
bool TaperPointDecimal(QObject* Objet, QEvent* Event);

class TFicheBDD : public TFicheMacro, public IKELFicheAncree {
  Q_OBJECT
public:
  explicit TFicheBDD(QWidget* Parent = nullptr);
  ~TFicheBDD() override;

  // ---- Components (in creation order) ----
  void AjouterTable(TKELTable& Table, int TagTable = 0);
  void AjouterRequete(TKELQuery& Requete, int TagRequete = 0);
  void AjouterDataSource(TDataSource& Source);
  void AjouterKbmMemTable(TMemTable& Table, int TagTable = 0);
  // A dataset copier: its source and destination tables load their rows completely.
  void AjouterBatchMove(TKELBatchMove& Copieur);
  // Walks the form's widgets once they exist: page control, resizable panels, grids, navigators, memos.
  void CollecterControles();

  // ---- Properties ----
  bool GererTouchePoint = false;
  bool TestTaille = true;
  bool AutoriserCopierDBGrid = true;
  bool CopierCollerEnCours() const { return FCopierCollerEnCours; }
  bool FenetreAncree() const override { return FFenetreAncree; }
  void SetFenetreAncree(bool Valeur) { FFenetreAncree = Valeur; }
  QPointer<QWidget> CentrerSurFenetre;
  const std::string& RacineBaseRegistre() const { return FRacineBaseRegistre; }
  void SetRacineBaseRegistre(const std::string& Valeur) { FRacineBaseRegistre = Valeur; }
  std::string ContexteTraductionQR;
  std::string AidePDF;
  uint8_t Langue = 0;
  bool MultiFenetrage() const { return FMultiFenetrage; }
  QTabWidget* PageControl = nullptr;

  // ---- Tables ----
  void OuvrirTable(TKELTable& Table);
  void OuvrirTables(bool ToutOuvrir = false);
  void FermerTables();
  void FermerKbmMemTables();
  void FermerRequetes();
  void Valider(TKELTable& Table);
  void ToutValider();
  void Annuler(TKELTable& Table);
  void ModeEdition(TKELTable& Table);
  void ChangerDataBase(const std::string& NomDB);
  void ChangerDataBaseTable(const std::string& NomDB) { ChangerDataBase(NomDB); }
  void ChangerDataBaseRequete(const std::string& NomDB);
  void ChangerDataBaseTblReq(const std::string& NomDB);

  // ---- Records ----
  bool Ajouter(TKELTable* Table, TDBEdit* DBEdit, const std::string& LibCle, bool Diese, const std::string& ValDefaut,
               bool UtiliserFiltre);
  bool Ajouter(TKELTable* Table, TDBEdit* DBEdit, bool UtiliserFiltre) {
    return Ajouter(Table, DBEdit, "", false, "", UtiliserFiltre);
  }
  bool Supprimer(TKELTable& Table, const std::string& Msg);
  bool SupprimerEtFermer(TKELTable& Table, const std::string& Msg);
  bool AjouterPremierEnreg(TKELTable& Table, TDBEdit* DBEdit, bool Diese);
  void MAJTitre(const std::string& S);

  // ---- Place and size ----
  void ChargerCoordonnees(bool TesterHorsEcran);
  void SauvegarderCoordonnees();

  // Shows the form as a free-standing window (see the file comment).
  void _Show();

  // The memo handler wired at collection: the memo's dataset goes into edit state.
  void MemoChange(TDBMemo& Memo);
  // A grid of a detail table entered: its master table's pending change is posted first.
  void GrilleDetailEntree(TDBGrid& Grille);

protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  // While a theme is in force the form's controls are adapted to it before each painting.
  void paintEvent(QPaintEvent* Event) override;
  void KeyDown(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // F1 and Ctrl+C; the event is accepted when the form handled the key.
  void KeyDownFormulaire(QKeyEvent* Event);
  // The datasets belong to the derived form, whose members are gone before this destructor runs: each is
  // reached only while it lives.
  struct TTableTag {
    TKELTable* Table;
    int Tag;
    std::weak_ptr<const bool> Vie;
    bool Vivant() const { return !Vie.expired(); }
  };
  struct TRequeteTag {
    TKELQuery* Requete;
    int Tag;
    std::weak_ptr<const bool> Vie;
    bool Vivant() const { return !Vie.expired(); }
  };
  struct TMemTableTag {
    TMemTable* Table;
    int Tag;
    std::weak_ptr<const bool> Vie;
    bool Vivant() const { return !Vie.expired(); }
  };
  std::vector<TTableTag> Tables;
  std::vector<TRequeteTag> Requetes;
  std::vector<std::pair<TDataSource*, std::weak_ptr<const bool>>> DataSources;
  std::vector<TMemTableTag> KbmMemTables;
  std::vector<QWidget*> PanelsRedim;
  bool FCopierCollerEnCours = false;
  bool FFenetreAncree = false;
  bool FMultiFenetrage = false;
  std::string FRacineBaseRegistre;
  bool FEtatMaximiseConcu = false;
  bool FConceptionVerifiee = false;
  // On a developer's machine, the design rules of a form checked once, at its first showing.
  void VerifierConception();
};

}  // namespace kel
