// "Analyses des comptes de charges" (TFormORI_AnaCptCharge): the entry lines of a tax assistant's charge roots,
// each ticked in "N-1", "N" or "N+1" (the N and N+1 columns in the contribution assistants' next-exercise layout),
// with the totals of the two columns shown. The caller rebuilds the lines (MAJEntrerTable), sets RefORI and the
// restrictions, shows the window, then reads the totals; closing saves the ticks. Its rules are
// yearend/framework/AnaCptCharge.h's. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/AnaCptCharge.h"

namespace kel {

class TFormORI_AnaCptCharge : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormORI_AnaCptCharge(QWidget* Parent = nullptr);
  int ShowModal();

  // Rebuilds the lines of Ref_Ori's roots and sets the column layout.
  void MAJEntrerTable(const std::string& Ref_Ori, const std::string& ListesRacines);
  void RenvoitDatesColonnes();

  std::string RefORI;
  std::string CodeEta;
  std::string ComptesRacine;
  std::string ComptesRacineARetirer;
  // Only the lines of this other information, or of none (empty: every line).
  std::string FiltreAutreInfo;
  void SetTitreAutreInfos(const std::string& Titre);
  void SetListeAutreInfos(const std::string& Liste) { FListeAutreInfos = Liste; }
  const TColonnesAnaCptCharge& Colonnes() const { return FColonnes; }

  // Columns: 0 account ... 5 credit, 6 "N-1", 7 "N", 8 "N+1", 9 the other information (hidden).
  QTableWidget* DBGridTMP_ORI;
  QLabel* LabelTotalPrecedent;
  QLabel* LabelTotalEnCours;
  QLabel* LabelMonnaieTotN_1;
  QLabel* LabelMonnaieTotN;
  QPushButton* BtnFermer;
  // The shown lines (their indexes in the grid) that begin an account, and the lines hidden by the roots to leave out.
  std::vector<int> Traits;
  std::vector<int32_t> LigneARetirer;

  // Toggles the tick of grid column 6, 7 or 8 of the grid's row.
  void Cocher(int Ligne, int Colonne);

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Afficher(int Ligne);
  void RafraichirTotaux();
  void Fermer();
  std::string ReferenceORI;
  std::string FListeAutreInfos;
  bool FNP1 = false;
  TColonnesAnaCptCharge FColonnes;
  std::vector<TLigneAnaCptCharge> FLignes;
};

}  // namespace kel
