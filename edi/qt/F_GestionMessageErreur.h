// The generation control report of an EDI generation (TFormGestionMessageErreur): its errors and warnings by
// form and zone, the readable report of the generated files, the print of the messages
// (TFormEditionMessagesErreurs) and of the report (TFormEditionCompteRendu, also written to PDF without
// preview). The generator goes on only when the user chooses "&Continuer". Qt 6 Widgets; main thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

#include "edi/SegmentsEDI.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

// The list of control messages, grouped by type, form, page, line and zone.
class TFormEditionMessagesErreurs : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionMessagesErreurs(QWidget* Parent = nullptr);
  ~TFormEditionMessagesErreurs() override;

  // Empties the print's rows and takes a copy of each message, in the print's order.
  void Remplir(const TListeMessagesEDI& Messages);
  std::string FTitre;
  bool FAvertissements = false, FErreurs = false, FErreurGen = false, FAppEnPaie = false;
  TQuickRep& Rapport() { return *FRapport; }

private:
  void CreerRapport();
  const TMessageErreur& Courant() const { return FLignes[FCourant]; }
  std::vector<TMessageErreur> FLignes;
  size_t FCourant = 0;
  std::unique_ptr<TQuickRep> FRapport;
};

// The readable report of the generated files.
class TFormEditionCompteRendu : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionCompteRendu(QWidget* Parent = nullptr);
  ~TFormEditionCompteRendu() override;

  // The window's report lines, lent for one print (left null afterwards).
  const std::vector<std::string>* FListeCR = nullptr;
  std::string FTitreEdition, FFctCode;
  // The rich text built for the print.
  std::string TexteCR;
  TQuickRep& Rapport() { return *FRapport; }

private:
  void CreerRapport();
  std::unique_ptr<TQuickRep> FRapport;
};

class TFormGestionMessageErreur : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionMessageErreur(QWidget* Parent = nullptr);
  ~TFormGestionMessageErreur() override;

  // Set by the generator before showing.
  const TListeMessagesEDI* FListeErrEdi = nullptr;
  std::string FNomFichier;
  bool FForcerBoutonContinuer = false;
  // True (restored on every close): the label that warns of files left out is not shown.
  bool FForcerF2 = true;
  std::vector<std::string> FListeCompteRendu;
  std::string FCodeTypeGen;
  TDateTime FDateGen = 0;

  // Fills the window and shows it modally: true when the user chose "&Continuer". A message of neither type
  // raises EGestion "Le type de message n'est pas renseigné !".
  bool AfficherFeuille();
  // The window as AfficherFeuille fills it, without showing it.
  void Remplir();
  // The report's print written as a PDF file at CheminFichier, nothing shown.
  void GenerationPDF(const std::string& CheminFichier);
  // The prints as the "&Edition" buttons prepare them, before their preview.
  void PreparerEditionMessages(TFormEditionMessagesErreurs& Edition) const;
  void PreparerEditionCompteRendu(TFormEditionCompteRendu& Edition) const;
  // A right click on a row: its information text (empty on no row).
  std::string InformationLigne(const QTableWidget& Grille, int Ligne) const;

  bool AppliEnPaie = false;
  std::vector<std::string> ListeCodesErreurs, ListeCodesAvert;

  QTabWidget* PageControl;
  QWidget* TabSheetErreurs;
  QWidget* TabSheetAvertissements;
  QWidget* TabSheetCompteRendu;
  QTableWidget* StringGridErreurs;
  QTableWidget* StringGridAvertissements;
  QLabel* LabelErreur;
  QTextEdit* RichEditCompteRendu;
  QPushButton* BtnEditionErreurs;
  QPushButton* BtnEditionAvertissements;
  QPushButton* BtnEditionCompteRendu;
  QLabel* LabelFicheErreurs;
  QLabel* LabelFicheAvertissements;
  QPushButton* BtnFermer;
  QPushButton* BtnContinuer;

  enum { colVide, colEtat, colZone, colLibelle, colValeur };

protected:
  void done(int Resultat) override;
  void showEvent(QShowEvent* Event) override;

private:
  void ChoisirOnglet();
  void EditionMessagesClick();
  void EditionCompteRenduClick();
  void AfficherInformation(QTableWidget* Grille, const QPoint& Position);
};

}  // namespace kel
