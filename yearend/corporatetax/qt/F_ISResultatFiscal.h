// The fiscal-result screens of the dossiers not taxed through 2058-A / 2033-B, over
// yearend/corporatetax/results/ResultatFiscal.h: "Résultat fiscal 2151", "Résultat fiscal 2139B", "Résultat fiscal
// 2036" and "Résultat fiscal 2035", each line of its form with its amount (an entered line yellow, or 0 in its own
// colour without value), the accounting result's heading, the totals and the result; the detail entry of the
// "divers" lines in the booklet's detail editor; the detail print ("Edition résultat fiscal..." of "&Edition...").
// Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <map>
#include <memory>
#include <string>

#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/results/ResultatFiscal.h"

namespace kel {

class TApercuPageCerfaIS;
class TLabelMonnaie;

class TFormISResultatFiscal : public TKELForm {
  Q_OBJECT
public:
  ~TFormISResultatFiscal() override;

  // Shown modally once the revision settings are valid.
  void AfficherFeuille();
  TResultatFiscal& Formulaire() { return *FFormulaire; }
  void ChargementRegroupement(bool PasEditionTIQR);
  // The detail entry of entered line Ref in the detail editor; once validated, its total stored and the lines
  // loaded again. A message when the program has no editor window.
  void OuvrirDetail(const std::string& Ref);
  // The print table rebuilt and the print previewed.
  void EditionResultatFiscal();
  // A page button ("XPBitBtnCerfa2151" and the like): its layouts checked (the first missing one said), each page
  // previewed with its fields open to entry, then the lines loaded again. 2035 sets its accounting-method boxes
  // first.
  void OuvrirCerfa(const std::string& Bouton);
  TApercuPageCerfaIS& ApercuPage() { return *FApercu; }
  // The form's pages shown for printing (its menu's "Cerfa ..." item): the main pages, and each detail page whose
  // detail file the dossier holds.
  void ImprimerCerfas();

  // "LabelMonnaieCalc" + Ref; null when the form has none.
  TLabelMonnaie* LabelCalc(const std::string& Ref) const;

  QLabel* LabelEntete;
  QPushButton *BitBtnEdition, *BitBtnFermer;
  // "&Notice" (a menu of the notice and its help documents for 2035).
  QPushButton* BitBtnNotice;
  QMenu* PopupMenuEdition;

protected:
  TFormISResultatFiscal(TFormeResultatFiscal Forme, const char* Nom, const char* Titre, QWidget* Parent);
  void showEvent(QShowEvent* Event) override;

private:
  void Afficher();

  std::unique_ptr<TResultatFiscal> FFormulaire;
  std::unique_ptr<TApercuPageCerfaIS> FApercu;
  std::map<std::string, TLabelMonnaie*> FLabels;
  std::map<std::string, QWidget*> FCodes;
  bool FInitialise = false;
};

class TFormISResultatFisc2151 : public TFormISResultatFiscal {
  Q_OBJECT
public:
  explicit TFormISResultatFisc2151(QWidget* Parent = nullptr);
};

class TFormISResultatFisc2139B : public TFormISResultatFiscal {
  Q_OBJECT
public:
  explicit TFormISResultatFisc2139B(QWidget* Parent = nullptr);
};

class TFormResultatFisc2036 : public TFormISResultatFiscal {
  Q_OBJECT
public:
  explicit TFormResultatFisc2036(QWidget* Parent = nullptr);
};

class TFormISResultatFisc2035 : public TFormISResultatFiscal {
  Q_OBJECT
public:
  explicit TFormISResultatFisc2035(QWidget* Parent = nullptr);
};

}  // namespace kel
