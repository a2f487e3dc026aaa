// The stored documents linked to one account ("Documents GED par compte") or one revision-guide question
// ("Documents GED par question"), exercise by exercise, on Qt 6 Widgets. The link rows live in
// DOCUMENT_COMPTE or DOCUMENT_QUESTION; adding, linking, opening, pasting and deleting go through the
// document-management button, whose menu the window's context menu mirrors, and the window keeps the link
// rows in step with what the button did. Its rules (filter, exercise labels, dates) are those of
// platformlink/U_ListeDocuments.h. The selected document can be shown in the document navigator.
// Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>
#include <set>
#include <string>

#include "data/memtable/MemTable.h"
#include "platformlink/U_ListeDocuments.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"

namespace kel {

class TKELTable;
class TPaniere;

class TFormListeDocuments : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormListeDocuments(QWidget* Parent = nullptr);
  ~TFormListeDocuments() override;

  // Sets the window up for the kind, finds the source record and shows the window modally; EGestion
  // "<label> "<code>" introuvable !" when the source table does not hold it (the window is not shown).
  void AfficherFeuille(const std::string& Source, TTypeDoc Doc);

  int ExerciceAffiche() const { return FExerciceAffiche; }
  void SetExerciceAffiche(int Valeur) { FExerciceAffiche = Valeur; }
  // The source record shown last, and whether it holds link rows, once the window is closed.
  const std::string& Code() const { return FCode; }
  bool ExisteDoc() const { return FExisteDoc; }
  // The code shown at opening (else the first record).
  std::string SourceAffichage;

  // A caller on the web platform assigns it to the button's SurApresLiesListeDoc.
  void BoutonGEDDocumentSurApresLiesListeDoc(const TStringList& LstSelection);

  // ---- Controls ----
  TBoutonGED* BoutonGED;
  QLabel* LabelSource;
  QLineEdit* EditCode;
  QPushButton* BoutonChoix;
  QPushButton* BoutonPrecedent;
  QPushButton* BoutonSuivant;
  QLabel* LabelSecond;
  QLineEdit* EditLibelle;
  QComboBox* ComboBoxExercice;
  TDBGrid* DBGridDocuments;
  QMenu* PopupMenuDocuments;
  QAction* MenuItemOuvrirDoc;
  QAction* MenuItemAjouterDoc;
  QAction* MenuItemOuvrirGED;
  QAction* MenuItemSupprimerDoc;
  QAction* MenuItemSupprimerLien;
  QAction* MenuItemCollerDoc;
  QAction* MenuItemInclureDA;
  QCheckBox* CheckBoxVisualisation;

  TKELTable* TableListeDocuments() const { return FTableListe.get(); }
  TKELTable* TableSource() const { return FTableSource.get(); }
  bool Visualisation() const { return VoirDoc != nullptr; }

  // ---- Handlers (public for the tests, as the form wires them) ----
  void AppliquerFiltre();
  // Prepares the context menu from the button's own menu.
  void PopupMenuDocumentsPopup();
  void MenuItemInclureDAClick();
  void DBGridDocumentsDblClick();
  void DBGridDocumentsCellClick(int Colonne);
  void DBGridDocumentsKeyDown(int Touche);
  void ComboBoxExerciceChange();
  void SourceSuivante(bool Avant);
  void CheckBoxVisualisationClick();

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void FormShow();
  void Fermer();
  void CreerTables();
  // Orders the link rows by document name.
  void OrdonnerParNom();
  void AfficherSource();
  void ApresDeplacement();
  std::string CodeSource() const;
  Variant CleSource(const std::string& Code) const;
  int32_t DaaIdCourant() const;
  bool LigneCourante() const;
  int IndexFiltre() const { return ComboBoxExercice->currentIndex(); }
  void PosterLien(int32_t DaaId, const std::string& Chemin, const std::string& Nom, TDateTime Date, bool InclusDA);
  void AjouterDocumentsSelection(const TStringList& Lignes);
  // Makes the link row posted last current (the last row when none was).
  void AllerAuDernierLien();
  void MontrerDocument();
  void ActualiserVisualisation();

  // Button events.
  void SurAvantPopup(int32_t& DaaId, int32_t& ArbogedID, std::string& ArbogedCh);
  void SurApresAjouterDoc(const TStringList& LstSelectionDoc);
  void SurSupprimerLien(int32_t& DaaId);
  void SurApresSupprimerDoc(bool SuppressionOK, int32_t DaaId);
  void SurCollerDoc(int32_t DaaId);

  TTypeDoc TypeDoc = tdCompte;
  const TParametresListeDocuments* FParametres = nullptr;
  std::unique_ptr<TKELTable> FTableListe;
  std::unique_ptr<TKELTable> FTableSource;
  TDataSource DataSourceListe;
  TDataSource DataSourceSource;
  std::unique_ptr<TPaniere> VoirDoc;
  std::set<int32_t> ListeDocsDiffusables;
  bool FiltreDocDiffusable = false;
  std::string FCode;
  bool FExisteDoc = false;
  int32_t FDernierLien = 0;
  int FExerciceAffiche = 0;
  bool FPremierAffichage = true;
  bool FFerme = false;
  bool FSansDefilement = false;
  bool FDroitDA = false;
};

}  // namespace kel
