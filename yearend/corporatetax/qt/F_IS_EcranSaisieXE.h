// "Ecran de saisie XE" and "Ecran de saisie XW": the boxes XE (non-deductible charges: WD, WE, WF, WG, RA) and XW
// (provisions and penalties: WI, XX, WJ, XZ) of form 2058-A as the sum of their sub-boxes, each computed by its
// booklet grouping with an engine of the screen's own, or entered through the detail entry screen behind its
// button; the entered amounts are checked against their stored lines (sums to verify). On closing, Resultat
// holds the box total for the 2058-A form. XW's WI and XX are form pages (2058-B, 2067-BIS) previewed with their
// fields open to entry, the screen computed again after them. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/MontantsIS.h"

namespace kel {

class TApercuPageCerfaIS;
class TGenerationES;
class TLabelMonnaie;

class TFormIS_EcranSaisieSousCases : public TKELForm {
  Q_OBJECT
public:
  struct TSousCase {
    TRefRegroup Ref;
    bool Tableau;
    const char* Libelle;
  };
  ~TFormIS_EcranSaisieSousCases() override;

  TGenerationES& GenerationES() { return *FGenerationES; }
  // Computes and checks the sub-boxes; on showing, "Pensez à vérifier %d somme(s) !" when some are to verify.
  void Rafraichir(bool Avertir);
  // The detail entry behind sub-box Ref, then the total.
  void OuvrirDetail(const std::string& Ref);
  // The form page of sub-box Ref (a sub-box that is a page of its own), then the screen computed again.
  virtual void OuvrirPage(const std::string& Ref);
  int NbSomVerif() const { return FNbSomVerif; }
  Currency Total() const;
  Currency Resultat = MontantNonRenseigne;

  TLabelMonnaie* LabelCalc(const std::string& Ref) const { return FCalc.at(Ref); }
  TLabelMonnaie* LabelSais(const std::string& Ref) const { return FSais.count(Ref) ? FSais.at(Ref) : nullptr; }
  TLabelMonnaie* LabelMonnaieTotal = nullptr;
  // Whether the sub-box is marked as a sum to verify.
  bool AVerifier(const std::string& Ref) const { return FAVerifier.count(Ref) > 0; }

protected:
  TFormIS_EcranSaisieSousCases(const char* Nom, const char* Titre, const char* Table, std::vector<TSousCase> SousCases,
                               QWidget* Parent);
  void showEvent(QShowEvent* Event) override;

  const std::vector<TSousCase> FSousCases;
  std::unique_ptr<TGenerationES> FGenerationES;
  std::map<std::string, TLabelMonnaie*> FCalc, FSais;
  std::map<std::string, QPushButton*> FBoutons;
  std::map<std::string, bool> FAVerifier;
  int FNbSomVerif = 0;
  bool FInitialise = false;
};

class TFormIS_EcranSaisieXE : public TFormIS_EcranSaisieSousCases {
  Q_OBJECT
public:
  explicit TFormIS_EcranSaisieXE(QWidget* Parent = nullptr);
};

class TFormIS_EcranSaisieXW : public TFormIS_EcranSaisieSousCases {
  Q_OBJECT
public:
  explicit TFormIS_EcranSaisieXW(QWidget* Parent = nullptr);
  ~TFormIS_EcranSaisieXW() override;
  // WI: the page "2058B-1.vre", XX: "2067BIS-1.vre", of the form year's folder; the fields typed there are
  // stored as extra-accounting values of their groupings.
  void OuvrirPage(const std::string& Ref) override;
  TApercuPageCerfaIS& ApercuPage() { return *FApercu; }

private:
  std::unique_ptr<TApercuPageCerfaIS> FApercu;
};

}  // namespace kel
