// "Guide révision": the print of a generated revision guide within a range of cycles (TFormGREditionGuideRevision,
// function code "REGU"): per question its title, visa, collaborator, statement and answer, a new page at each cycle
// change; and its registered edition TIQRGuideRevision ("Révision\Guide de révision") for the composed prints and
// the annual file, whose parameter is "A|Z" (the first and last cycles of CYCLE when either is missing) and whose
// sort is the registry value "Tri" of "Software\VELTA-ROMIS\ZOZIvedid\GuidRev" (0 by account, 1 by question
// number). Qt 6 Widgets, main thread, the dossier and the guide databases open.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "revision/qt/IQRRevision.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TQRLabel;

// The text of a visa on the print: "OUI", "NON", "SANS-OBJET", nothing for "R" or any other value.
std::string TexteVisaGuide(const std::string& Visa);
// A title, statement or answer is printed when, its line end and blanks dropped, something is left.
bool TexteGuidePresent(const std::string& Texte);

class TFormGREditionGuideRevision : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormGREditionGuideRevision(QWidget* Parent = nullptr);
  ~TFormGREditionGuideRevision() override;

  std::string FCycleDeb, FCycleFin;
  int FNumExercice = 0;  // 0 N, k N-k
  int32_t FGenCode = -1;

  // The rows of the guide of exercise N-k within the cycles, Tri 0 by cycle and order, 1 by cycle and question;
  // false when that exercise has no guide or no row. A row whose question neither guide defines is not printed.
  bool PreparerRequete(int Tri);
  TQuickRep& QuickRep() { return QuickRepGuide; }

  struct TLigne {
    std::string Cycle, Chapitre, Question, Visa, Collaborateur, Titre, Enonce, Reponse, CycleQuestion;
  };
  const std::vector<TLigne>& Lignes() const { return FLignes; }

  TQuickRep QuickRepGuide;

private:
  void Construire();
  const TLigne* Courante() const;
  std::vector<TLigne> FLignes;
  long FIndex = -1;
  std::string CyclePrecedent;
  TQRLabel *FCycle = nullptr, *FIncomplet = nullptr, *FDossier = nullptr, *FDates = nullptr, *FCabinet = nullptr;
  TQRCustomBand *FDetail = nullptr, *FEnonce = nullptr;
};

class TIQRGuideRevision : public TIQRFicheRevision<TFormGREditionGuideRevision> {
public:
  explicit TIQRGuideRevision(std::string Lib = "", bool IntegrerListe = false);
  std::string ClassName() const override { return "TIQRGuideRevision"; }
  void Preparer() override;
  std::string TitreEdition() const override { return "Guide révision"; }
};

// "Fiche préparatoire": the cover page of the guide's print (TFormGREditionPageGardeGR): dossier, exercise, the
// general parameters that selected the questions, the cycles and every chapter of the guides generated.
class TFormGREditionPageGardeGR : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormGREditionPageGardeGR(QWidget* Parent = nullptr);
  ~TFormGREditionPageGardeGR() override;

  std::string FCycleDeb, FCycleFin;
  int FNumExercice = 0;
  // The chapters (code, title) and the texts of the sheet, read again before each print.
  void Charger();
  TQuickRep& QuickRep() { return QuickRepPageGarde; }
  TQuickRep QuickRepPageGarde;

private:
  std::vector<std::pair<std::string, std::string>> FChapitres;
  long FIndex = -1;
};

// "Edition du guide de révision": the exercise, the range of cycles and the sort, then the preparation sheet and
// the guide previewed or printed as one document.
class TFormGRSelEditGuideRevision : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGRSelEditGuideRevision(QWidget* Parent = nullptr);
  ~TFormGRSelEditGuideRevision() override;

  std::string FCycle = "*";
  // The checks, then both reports; false when a check failed or there is no guide for the selection.
  bool Lancer(bool Apercu);
  TFormGREditionGuideRevision& Guide();
  TFormGREditionPageGardeGR& PageGarde();
  // "...": the record chooser on the cycles (only FCycle when the window is on one cycle), the code chosen
  // into the edit with its label.
  void ChoisirCycle(QLineEdit& Edit, QLabel& Label);

  std::vector<QRadioButton*> RadioExercices;
  QLineEdit *MaskEditDebut, *MaskEditFin;
  QLabel *LabelDebut, *LabelFin;
  QPushButton *BitBtnCycleDebut, *BitBtnCycleFin;
  QRadioButton *RadioCompte, *RadioQuestion;
  QPushButton *BitBtnApercu, *BitBtnImprimer, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  TKELCreerFiches FFiches;
  TFormGREditionGuideRevision* FGuide = nullptr;
  TFormGREditionPageGardeGR* FPageGarde = nullptr;
  QWidget* FExercices = nullptr;
};

class TIQRGRPageGarde : public TIQRFicheRevision<TFormGREditionPageGardeGR> {
public:
  explicit TIQRGRPageGarde(std::string Lib = "", bool IntegrerListe = false);
  std::string ClassName() const override { return "TIQRGRPageGarde"; }
  void Preparer() override;
  void Executer() override;
  std::string TitreEdition() const override { return "Fiche préparatoire"; }
};

// Registers TIQRGuideRevision, TIQRGRPageGarde and TIQRLettreRevision in the edition catalogue (the window start-up calls it).
void EnregistrerEditionsGuideRevision();

}  // namespace kel
