// The PDF summary-sheet viewer (TFormVisualiserPDF, "Fiches de synthèse") on Qt 6 Widgets: one file handed to
// it, or the tree of the summary-sheet folder with a name filter; the pages drawn by the basket viewer's
// poppler view, page and zoom tools (one or two pages side by side), printing a sheet, saving files elsewhere and
// sending them by mail (at most 32 files a message). A top-level window shown without waiting, made once by the
// form registry (FormVisualiserPDF); minimised it becomes a small bar at the bottom left of the screen. The folder
// rules live in accounting/bank/FichesSynthese.h.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"

class QPrinter;

namespace kel {

class TVuePDFPaniere;

class TFormVisualiserPDF : public TKELForm {
  Q_OBJECT
public:
  explicit TFormVisualiserPDF(QWidget* Parent = nullptr);
  ~TFormVisualiserPDF() override;

  // With CheminFiche, that file alone (copied into a folder of its own under the temporary folder); else the
  // summary-sheet folder, Fiche selected when given. False (nothing shown) when there is no PDF to show.
  bool AfficherFeuille(const std::string& Fiche, const std::string& CheminFiche, bool AfficherTreeView);

  std::string CheminRepertoire;
  std::string FFiche;
  std::string FicheEnCours = "£¤";
  int GarderZoom = 0;

  // The save window: the file chosen for that proposed name, empty when cancelled.
  std::function<std::string(const std::string& Nom)> ChoisirFichier;
  // The print window: the printer chosen, null when cancelled.
  std::function<std::unique_ptr<QPrinter>()> ChoisirImprimante;
  // A new message of the desktop mail client with the files attached; whether it started.
  std::function<bool(const std::vector<std::string>& Fichiers)> EnvoyerMail;

  // The sheet shown, every page (or the range chosen) fitted to the printer's page; false when nothing printed.
  bool Imprimer();
  void EnregistrerSous(const std::string& Chemin);
  void Enregistrer();
  void Envoyer();
  void Filtrer();
  // The zoom the view shows, in percent.
  int Zoom() const;

  QWidget* PanelGauche;
  QTreeWidget* TreeView;
  QLineEdit* EditFiltre;
  QPushButton* BoutonFiltrer;
  QToolButton *BoutonImprimer, *BoutonEnregistrer, *BoutonMail, *BoutonPremiere, *BoutonPrecedente, *BoutonSuivante, *BoutonDerniere;
  QToolButton *BoutonPageEntiere, *BoutonLargeur, *BoutonDeuxPages, *BoutonZoomAvant, *BoutonZoomArriere, *BoutonTailleReelle;
  QComboBox* ComboZoom;
  QLineEdit* EditPage;
  QLabel* LabelNbPages;
  QLabel* LabelFichier;
  QWidget* PanelOutils;
  TVuePDFPaniere* Vue;
  QPushButton* BoutonFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  void RemplirArborescence(const std::string& Repertoire, const std::string& Selection, QTreeWidgetItem* Parent);
  void NoeudChoisi(QTreeWidgetItem* Noeud);
  void AfficherZoom();
  void AfficherPage();
  void Ajuster(bool Largeur);
  void OutilsVisibles(bool Visibles);

  bool FFiltreDemande = false;
  bool FAnnulable = false;
  bool FPlacement = false;
};

// The viewer of the run, made once by the form registry.
TFormVisualiserPDF& FormVisualiserPDF();

}  // namespace kel
