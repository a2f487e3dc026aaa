// "Edition des notes de cycle": the rich-text cycle notes of a range of cycles for one exercise, A4 portrait
// (TFormEditionNoteCycle, function code "CENY"), over revision/dashboard/NotesCycle.h; its chooser
// TFormChoixNoteCycle ("Edition de la liste des notes de cycle": the two bounds, the exercise, preview or print)
// and the registered edition TIQRNoteCycle (cycles "1" to "Z", exercise N) for the composed prints. Qt 6
// Widgets, main thread, dossier open.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "revision/qt/IQRRevision.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TFormEditionNoteCycle : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionNoteCycle(QWidget* Parent = nullptr);
  ~TFormEditionNoteCycle() override;

  // 0 N, 1 to 9 N-1 to N-9, 10 N+1.
  int PeriodeDeExercice = 0;
  std::string DebutCycle = "1", FinCycle = "Z";
  // TMP_NOTE_CYCLE filled; its row count.
  int ChargementDonnee();
  // Loads; diNeant: whether there is a note, nothing shown. Otherwise the preview, or the information "Il n'y
  // aucune note de cycle à éditer." without any.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& QuickRep() { return QuickRepNoteCycle; }

  TQuickRep QuickRepNoteCycle;

private:
  void Construire();
  std::vector<std::pair<std::string, std::string>> FNotes;
  long FIndex = -1;
  TQRLabel *FPeriode = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
};

class TFormChoixNoteCycle : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormChoixNoteCycle(QWidget* Parent = nullptr);
  ~TFormChoixNoteCycle() override;

  // "&Aperçu...": refuses a start after the end ("Le cycle de début est supérieur au cycle de fin !"), then the
  // preview, or "Il n'y aucune note de cycle à éditer !" without any note. "&Imprimer": the same without the
  // bound check, then the print. False when nothing was shown or printed.
  bool Apercu();
  bool Imprimer();
  TFormEditionNoteCycle& Edition();

  QLineEdit *MaskEditDebut, *MaskEditFin;
  QPushButton *BitBtnDebut, *BitBtnFin;
  QComboBox* ComboBoxExercice;
  QPushButton *BitBtnApercu, *BitBtnImprimer, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  bool Charger();
  void ChoisirCycle(QLineEdit& Edit);
  TKELCreerFiches FFiches;
  TFormEditionNoteCycle* FEdition = nullptr;
};

class TIQRNoteCycle : public TIQRFicheRevision<TFormEditionNoteCycle> {
public:
  explicit TIQRNoteCycle(std::string Lib = "", bool IntegrerListe = false);
  std::string ClassName() const override { return "TIQRNoteCycle"; }
  void Preparer() override;
};

}  // namespace kel
