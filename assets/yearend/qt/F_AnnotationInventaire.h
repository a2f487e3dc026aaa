// "Annotations d'inventaire": every asset with its disposals of the exercise in a grid where a disposal is typed
// on a line (quantity out, kind, date, sale price) and an annotation per asset, filtered by grouping, section,
// account or search text, saved on closing; the inventory check list "Edition Inventaire" it prints; and the
// workbook of the lines shown, written for the spreadsheet through the office suite and read back. The rules are
// assets/yearend/AnnotationInventaire.h and ClasseurAnnotations.h. Main thread only.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <vector>

#include "assets/yearend/AnnotationInventaire.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TDataSource;
class TEditCompte;

class TFormEditionAnnotationInventaire : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAnnotationInventaire(QWidget* Parent = nullptr);
  ~TFormEditionAnnotationInventaire() override;
  // The lines printed (the window's, as filtered), by account.
  std::vector<TLigneAnnotation> FKbmChoixImmo;
  TQuickRep& Rapport() { return *FRapport; }

private:
  std::unique_ptr<TQuickRep> FRapport;
  int FLigne = -1;
  std::string CptCode, FLibelleCompte;
  Currency TotValEntree, TotVNC, SsTotValEntree, SsTotVNC;
};

class TFormAnnotationInventaire : public TFicheBDD {
  Q_OBJECT
public:
  enum { colNum, colCompte, colDate, colReg, colSec, colLib, colRestante, colVal, colVnc, colQteSortie, colSortie,
         colDateSortie, colPrix, colAnnotation, NbColonnes };
  explicit TFormAnnotationInventaire(QWidget* Parent = nullptr);
  ~TFormAnnotationInventaire() override;

  // Loads the lines and shows the window modally; the lines are saved when it closes.
  void AfficherFeuille();
  void Charger();
  // The pending line's disposal checked and kept; false (after the warning) when refused.
  bool ValiderLigne();
  void Enregistrer();
  void Filtrer();
  const std::vector<TLigneAnnotation>& Lignes() const { return FLignes; }

  QTableWidget* DBGridAnnotation;
  QPlainTextEdit* MemoAnnotation;
  QLineEdit *EditRegroupement, *EditSection, *EditRecherche;
  // The account prefix, typed with the chart's drop-down list (no search by label).
  TEditCompte* EditCompte;
  QRadioButton *RadioCode, *RadioLibelle;
  QPushButton *BitBtnRegroupement, *BitBtnSection, *BitBtnCompte;
  QPushButton *BitBtnDetail, *BitBtnEdition, *BitBtnExportation, *BitBtnImportation, *BitBtnFermer;
  // The print's preview (modal preview by default).
  std::function<void(TFormEditionAnnotationInventaire&)> Previsualiser;
  // The record chooser "Sélection" over the codes of Source (field Champ); true with the chosen code.
  std::function<bool(TDataSource& Source, const std::string& Champ, std::string& Code)> ChoisirCode;
  // The asset card opened on an asset.
  std::function<void(const std::string& ImNum)> OuvrirImmo;
  // The lines saved and read again in that order, the column title marked.
  void Trier(TOrdreAnnotation Ordre);
  // "E&xportation": the lines shown as a workbook in the user's temporary folder, opened through the shell;
  // its path, empty when it could not be made (said).
  std::string Exporter();
  // "&Importation": a workbook chosen and brought into the lines, which are saved as typed ones are.
  void Importer();
  // The workbook to import; false when cancelled (a file dialog by default).
  std::function<bool(std::string& Fichier)> ChoisirFichier;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  void done(int Resultat) override;

private:
  void Remplir();
  void MarquerTitres(int Colonne);
  void DetailImmo();
  void Choisir(QLineEdit* Edit, int Genre);
  TOrdreAnnotation FOrdre = TOrdreAnnotation::Numero;
  void RemplirLigne(int Ligne);
  // The line being typed, read from its cells.
  TLigneAnnotation LigneSaisie(int Ligne) const;
  std::vector<TLigneAnnotation> FLignes;
  int FLigneEnCours = -1;
  bool FRemplissage = false;
};

}  // namespace kel
