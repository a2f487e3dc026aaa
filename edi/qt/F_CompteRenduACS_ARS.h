// The outcome of a batch of answers to filings ("Compte-rendu de traitement des fichiers EDI ACS / ARS",
// TFormCompteRenduACS_ARS): the rows of TMP_CR_TRAITEMENT split into the errors and the processed files, with
// the counts of acknowledgements (ACS) and receipts (ARS), and their print (TFormEditionCR_ACS_ARS, in the
// generic preview). Qt 6 Widgets; main thread only.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <cstdint>
#include <memory>

#include "data/U_KELTable.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormCompteRenduACS_ARS : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCompteRenduACS_ARS(QWidget* Parent = nullptr);
  ~TFormCompteRenduACS_ARS() override;

  // Fills the grids from the table and runs the window modally; false, without showing it, when the table
  // holds nothing.
  bool AfficherFeuille();
  // The grids as AfficherFeuille fills them; false when both are empty.
  bool Remplir();
  // "&Imprimer": the print of the same rows with the four counts, in the preview.
  void XPBitBtnImprClick();
  TKELTable& TableTMP_CR_TRAITEMENT() { return *FTable; }

  int32_t NbACSTraite = 0, NbACSErreur = 0, NbARSTraite = 0, NbARSErreur = 0;

  QTabWidget* PageControl;
  QTableWidget* StringGridErreurs;
  QTableWidget* StringGridTraites;
  QLabel* LabelACSTraites;
  QLabel* LabelACSErreurs;
  QLabel* LabelARSTraites;
  QLabel* LabelARSErreurs;
  QPushButton* XPBitBtnFermer;
  QPushButton* XPBitBtnImprimer;

  // Grid columns: an untitled one, then these.
  enum { colVide, colCabinet, colDossier, colRaisonSociale, colType, colFichier, colLibelle, colDestinataire };

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::unique_ptr<TKELTable> FTable;
};

class TFormEditionCR_ACS_ARS : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionCR_ACS_ARS(QWidget* Parent = nullptr);
  ~TFormEditionCR_ACS_ARS() override;

  int32_t FTotalACS_T = 0, FTotalACS_E = 0, FTotalARS_T = 0, FTotalARS_E = 0;
  TKELTable& TableTMP_CR_TRAITEMENT() { return *FTable; }
  TQuickRep& Rapport() { return *FRapport; }
  // The file line of the current row: firm, dossier, name, file and type, or the file and type alone.
  std::string LigneFichier() const;

private:
  void CreerRapport();
  std::unique_ptr<TKELTable> FTable;
  std::unique_ptr<TQuickRep> FRapport;
};

// The window over the outcome of the batch, as TraiterFichiersCR shows it: false when it found nothing.
bool AfficherCompteRenduACS_ARS();

}  // namespace kel
