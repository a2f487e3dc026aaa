// The base of the partners' and buildings' prints: the report of the form, its usual bands (the dossier line, the
// footer with the firm, date, time and page), the rows read by index, and the preview shown only when there is
// something to print (else the information message given). Qt 6 Widgets, main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "reports/U_QRPlacement.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormEditionAssocieBase : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAssocieBase(QWidget* Parent = nullptr);
  ~TFormEditionAssocieBase() override;
  TQuickRep& Rapport() { return FRapport; }
  // The preview was opened by the last AfficherFeuille.
  bool Previsualise() const { return FPrevisualise; }

protected:
  // The report prints NbLignes rows, FLigne the one printing (from 0); AvantRapport runs before each printing.
  void BrancherLignes(std::function<size_t()> NbLignes);
  virtual void AvantRapport() {}
  // " %s - %s": the dossier's folder and name.
  static std::string LigneDossier();
  // The firm's name, the date, "- " and the time, "Page - " and the number, across Largeur millimetres.
  void PiedDePage(double Largeur, bool Cabinet = true);
  // With rows: the preview; without: the information Message (none when empty) and no preview.
  bool Montrer(bool Lignes, const std::string& Message);
  static std::string Montant(Currency C);

  // The landscape table of the shares prints: its column titles at Haut, and one line of the eleven columns
  // (category, name, shares, %, full, bare ownership and usufruct shares, capital, their three amounts).
  static void TitresColonnesParts(TQRCustomBand& Bande, double Haut);
  static void LigneColonnesParts(TQRCustomBand& Bande, const std::string& Prefixe, double Haut,
                                 std::function<std::vector<std::string>()> Valeurs, uint8_t Style = 0);
  // The header of the shares prints: "Exprimé en " and the currency word (nothing for a dossier not expressed in
  // euro), "Exercice du %s au %s".
  static std::string LigneMonnaie();
  static std::string LigneExercice();
  // The nominal value of one share at the end of the exercise: the capital at the end over the shares at the
  // revision date; 0 when either cannot be read.
  static Currency ValeurNominaleFinExercice();

  TQuickRep FRapport;
  int FLigne = -1;

private:
  bool FPrevisualise = false;
};

}  // namespace kel
