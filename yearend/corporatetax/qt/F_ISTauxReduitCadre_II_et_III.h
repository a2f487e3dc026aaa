// "Taux réduit IS - Cadre II et III": the split of the taxable profit between the reduced rate (frame II, lines
// g to k) and the normal rate (frame III, line l), and the result taxable at 10 %. The corporate-tax
// computation window sets the amounts of lines a and c and the profit after deficits, shows it modally and
// takes back, once it closes, the reduced-rate base, the 10 % base and its rate (Retour). The entered lines are
// the extra-accounting values of the dossier (or of the tax group for its head with GestionGroupe).
// Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>

#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/MontantsIS.h"

namespace kel {

class TEditMonnaie;
class TLabelMonnaie;

// What the computation window receives when the window closes.
struct TRetourTauxReduit {
  Currency BaseTauxReduit;  // total of lines h to k
  std::optional<Currency> Base10;  // row 1's new base; absent when row 1 stays as it was
  std::string Taux10;              // the 10 % rate edit's text after the close
};

class TFormISTauxReduitCadre_II_et_III : public TKELForm {
  Q_OBJECT
public:
  explicit TFormISTauxReduitCadre_II_et_III(QWidget* Parent = nullptr);
  ~TFormISTauxReduitCadre_II_et_III() override;

  Currency MontantA, MontantC, MontantBeneficeApresImput;
  bool GestionGroupe = false;
  // The text of the computation window's 10 % rate edit when the window opens; Retour holds what it becomes.
  std::string Taux10Initial;
  TRetourTauxReduit Retour;

  // The extra-accounting codes in use: the tax group's for its head with GestionGroupe, else the dossier's.
  const std::vector<TRefRegroup>& Codes() const;
  // Empties every code's cell (column 0, revision month).
  void ForcerMontantsZero();
  // The lines loaded, line g preset, line i and the totals computed (on showing).
  void Initialiser();

  TEditMonnaie *EditMonnaieG, *EditMonnaieH, *EditMonnaieI, *EditMonnaieJ, *EditMonnaieK, *EditMonnaie12;
  TLabelMonnaie *LabelMonnaie14, *LabelMonnaie11;
  QLabel* LabelLigneG;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void CalculLigneI();
  void CalculTotaux();
  void Quitter(TEditMonnaie& Edit);
  void Fermeture(bool& CanClose);

  Currency FMontantEntree;
  bool FInitialise = false;
};

}  // namespace kel
