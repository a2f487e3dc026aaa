// The generic preview of the report editions built on the banded engine: one report or a list of reports
// shown as consecutive documents, paged, zoomed, copied or saved as text, and sent to the outputs chosen in
// the output-choice dialog (paper, PDF, e-mail, document store, sealed and protected on request). The
// multi-report component (TMultiQuickRep) previews or prints several editions as one set, the button
// manager (TGestionBoutonPrevGen) adds up to five buttons of the owner's to the preview's toolbar, and the
// paper output prints a report on a printer. Main thread only.
#pragma once

#include <QDialog>
#include <QIcon>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_ChoixImpression.h"
#include "reports/U_PrevisuGen.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/KELInfosFenetre.h"

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

namespace kel {

class TFormChoixImpression;
class TFormPrevisuGen;

using TSurGEDClickEvnt = std::function<void(TFormPrevisuGen& Sender, const std::string& Fichier,
                                            const TChoixUtilImpression& ChoixUtilImpression, bool FichierCertifie)>;
using TSurMailClickEvnt = std::function<void(TFormPrevisuGen& Sender, const std::string& EMail,
                                             const std::string& Fichier)>;
using TSurAvantImprimerEtat = std::function<void(int Numero, TQuickRep& QuickRep)>;

// The report's pages on the printer at its resolution; pages Premiere to Derniere, or, given 0 and 0, the
// report's own first and last page (PrinterSettings; 0 and 0 there too: all). EMoteurImpression when the
// printer cannot start.
void ImprimerQuickRep(TQuickRep& QuickRep, QPrinter& Printer, int Premiere = 0, int Derniere = 0);

class TFormPrevisuGen : public TFicheMacro {
public:
  explicit TFormPrevisuGen(QWidget* Parent = nullptr);
  ~TFormPrevisuGen() override;

  void SetSurGEDClick(TSurGEDClickEvnt Valeur);
  TSurMailClickEvnt SurMailClick;
  TSurAvantImprimerEtat SurAvantImprimerEtat;
  std::string AdresseEMailDest;
  // The registry key of the output dialog's remembered choices.
  std::string CheminEtats;
  // The list (empty for a single report); the preview does not own the reports.
  std::vector<TQuickRep*>& ListeQuickReports() { return FListe; }
  TQuickRep* QuickRepActif() const { return FActif; }
  void SetQuickRepActif(TQuickRep* Valeur);
  int NumeroEtat() const { return FNumeroEtat; }
  void SetNumeroEtat(int Valeur);
  TFormChoixImpression& FormChoixImpression() { return *FFormChoix; }
  // User buttons 1 to 5.
  QToolButton* BoutonUtilisateur(int n) const;
  QWidget* PanneauUtilisateur() const { return FPanneauUtilisateur; }

  // What showing the window does (document 0 of a list, page 1).
  void Preparer();
  int PageAffichee() const { return FNavigation.Page(); }
  int NombrePages() const { return FPages.Count(); }
  int Zoom() const { return FZoom; }
  void SetZoom(int Valeur);

  // "Imprimer": the output dialog, then the outputs.
  void Imprimer();
  // The document as tab-separated text on the clipboard ("export.csv" in the temporary folder).
  void Copier();
  // The page shown on the clipboard as a vector picture (SVG: what stands for a metafile here).
  void CopierImagePage();
  // The active report's pages are being produced ("Imprimer" and "Copier" wait for the end).
  bool EnChargement() const { return FEnChargement; }
  // The document as a tab-separated text file; "Export terminé !".
  void ExporterTexte(const std::string& Fichier);
  // The file the "Exporter dans un fichier texte..." entry saves to; empty when the user gave none. Qt's save
  // dialog by default; tests put theirs.
  static std::function<std::string(QWidget* Parent)> ChoisirFichierTexte;
  // Every page of every document into Fichier (see TSortiesEdition).
  bool ExportQuickRepFichierPDF(const std::string& MotDePasse, const std::string& Fichier, bool Certifier);
  void reject() override;
  // The keys of the two number fields and the clicks on the page (see the .cpp); true when handled.
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

protected:
  void showEvent(QShowEvent* Event) override;
  // Takes the screen and place chosen when the window was shown, then plays the macro step.
  void Activate() override;

private:
  void AfficherDocument(int Numero, bool Derniere);
  void MontrerPage();
  void ValiderChampPage();
  void ValiderChampDocument();
  std::vector<TQuickRep*> Documents() const;

  std::vector<TQuickRep*> FListe;
  TQuickRep* FActif = nullptr;
  int FNumeroEtat = -1;
  int FZoom = 100;
  bool FGEDActif = false;
  bool FEnChargement = false;
  TSurGEDClickEvnt FSurGEDClick;
  TQRPageList FPages;
  TNavigationPrevisuGen FNavigation;
  std::unique_ptr<TFormChoixImpression> FFormChoix;
  TFormMultiEcrans FFormMultiEcrans;

  QScrollArea* FDefilement;
  QLabel* FPage;
  QLineEdit* EditPage;
  QLineEdit* EditDocument;
  QLabel* LabelNbPages;
  QLabel* LabelNbDocuments;
  QPushButton* BtnImprimer;
  QPushButton* BtnCopier;
  QPushButton* FBtnPremier;
  QPushButton* FBtnPrecedent;
  QPushButton* FBtnSuivant;
  QPushButton* FBtnDernier;
  QPushButton* FBtnFermer;
  QWidget* FPanneauUtilisateur;
  QLabel* FEtatProgression;
  QLabel* FEtatTexte;
  std::array<QToolButton*, 5> FBoutons{};
};

class TGestionBoutonPrevGen {
public:
  virtual ~TGestionBoutonPrevGen() = default;
  std::array<QIcon, 5> Images;
  std::array<std::string, 5> HintBouton;  // HintBouton1 to HintBouton5
  std::array<std::function<void()>, 5> SurClickBouton;
  // Shows user button N exactly when its event is set, with its hint and picture; the user panel is 30
  // pixels per shown button plus 8 wide.
  virtual void AffilierPrev(TFormPrevisuGen& FormPrevisu);
};

class TMultiQuickRep {
public:
  TSurAvantImprimerEtat SurAvantImprimerEtat;
  TGestionBoutonPrevGen* GestionBoutonPrevGen = nullptr;
  std::vector<TQuickRep*> ListeQuickReports;
  // What the owner form hands the preview (its filing and mail handlers and its adjustment).
  TSurGEDClickEvnt SurGEDClick;
  TSurMailClickEvnt SurMailClick;
  std::function<void(TFormPrevisuGen&)> SurPrevisualiser;

  // EListError "La liste des états est vide !" for an empty list.
  void Previsualiser();
  // The print dialog, then every report on the current printer; "Aucune imprimante installée !" when there
  // is none.
  void Imprimer();
};

}  // namespace kel
