// "Ecran de saisie 330" and "Ecran de saisie 350": the lines 330 (miscellaneous add-backs) and 350
// (miscellaneous deductions) of form 2033-B as their sub-amounts, each an extra-accounting value, with the line's
// detail file kept beside them (one standard line per sub-amount that has one) and opened in the detail statement
// editor from the line's button. Each screen computes its line with an engine of its own; on closing it stores
// the sub-amounts and the 2033-B window's entered amount of the line. Qt 6 Widgets, main thread.
#pragma once

#include <QColor>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/MontantsIS.h"

namespace kel {

class IFenetreEditeurDetail;
class TEditMonnaie;
class TFormISReintegDeduc2033B;
class TGenerationES;
class TLabelMonnaie;

// The detail statement editor's window, which the program fills at start-up (the booklet's shared window).
std::function<IFenetreEditeurDetail*()>& FenetreEditeurDetailIS();

// What tells one line screen from the other.
struct TLigneEcran2033B {
  const char *Ligne, *Nom, *Titre, *Regroupement, *Detail, *RegroupementAGR, *Cachee;
  std::vector<TRefRegroup> Refs;
  // The sub-amounts that write a standard line of the detail file.
  std::vector<std::string> AvecLigneStandard;
};

class TFormISEcranSaisieLigne2033B : public TKELForm {
  Q_OBJECT
public:
  ~TFormISEcranSaisieLigne2033B() override;

  TEditMonnaie* Edit(const std::string& Ref) const;
  TGenerationES& GenerationES() { return *FGenerationES; }
  // The line's button: the detail file in the editor; once validated its total stored and the 2033-B window
  // loaded again. A message when the program has no editor window.
  void OuvrirDetail();

  TLabelMonnaie* LabelMonnaieLigne = nullptr;  // "LabelMonnaie330" / "LabelMonnaie350"
  QPushButton* XPBitBtnLigne = nullptr;        // "XPBitBtn330" / "XPBitBtn350"

protected:
  TFormISEcranSaisieLigne2033B(TLigneEcran2033B Ligne, TFormISReintegDeduc2033B& Fiche);
  void showEvent(QShowEvent* Event) override;
  // Leaving edit E: its colour and, for the sub-amounts with a standard line, the detail file and its total.
  void Quitter(TEditMonnaie& E);
  // The colour of an edit holding an amount.
  virtual QColor CouleurMontant(TEditMonnaie& E) const;
  virtual void Initialiser();
  virtual void Enregistrer();
  // The computed amount of a grouping of the screen's table (or of table Table); false when it is not there.
  bool MontantTable(const std::string& RegCode, Currency& Montant) const;
  static bool MontantTable(const std::string& Table, const std::string& RegCode, Currency& Montant);

  const TLigneEcran2033B FLigne;
  TFormISReintegDeduc2033B& FFiche;
  std::unique_ptr<TGenerationES> FGenerationES;
  std::vector<TEditMonnaie*> FEdits;
  bool FInitialise = false;
};

class TFormISEcranSaisie330 : public TFormISEcranSaisieLigne2033B {
  Q_OBJECT
public:
  explicit TFormISEcranSaisie330(TFormISReintegDeduc2033B& Fiche);
};

class TFormISEcranSaisie350 : public TFormISEcranSaisieLigne2033B {
  Q_OBJECT
public:
  explicit TFormISEcranSaisie350(TFormISReintegDeduc2033B& Fiche);

  ~TFormISEcranSaisie350() override;

protected:
  QColor CouleurMontant(TEditMonnaie& E) const override;
  void Initialiser() override;
  void Enregistrer() override;

private:
  // The carry-back receivable as the accounts give it, its stored override left out (an engine of its own, so
  // that the line keeps its stored amount).
  bool CreanceCalculee(Currency& Montant) const;
  std::unique_ptr<TGenerationES> FGenerationCreance;
};

}  // namespace kel
