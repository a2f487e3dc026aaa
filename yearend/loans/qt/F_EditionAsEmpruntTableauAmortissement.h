// The loan prints' base (TEditionEmprunt: the loans' function code "REMP", the range of loan numbers, the
// prepare-only destination) and the loan schedule print (TFormEditionAsEmpruntTableauAmortissement): every loan
// of the range on its own pages, its lines with subtotals by exercise ("Total ex. N-1" ... "Total ex. N+2",
// "Total ex. N-99" outside every exercise) or by calendar year, and the loan's total, in the print's currency.
// The registered edition TIQRAsEmpruntTableauAmortissement prints it by name over every loan. The figures are
// yearend/loans/EditionTableauEmprunt.h's. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/loans/EditionTableauEmprunt.h"

namespace kel {

class TEditionEmprunt : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TEditionEmprunt(QWidget* Parent = nullptr);
  // Prepare only: ActiverEdition shows nothing and tells whether there is something to print.
  bool PreparationSeule = false;
  std::string EmpDebut, EmpFin;
  void ChargerBornesEmprunts();
  // The data of the range; prepare only, whether there is any; else "Il n'y a aucune donnée à imprimer pour cette
  // sélection." and false without data, or the preview and true.
  virtual bool ActiverEdition(const std::string& EmpruntDebut, const std::string& EmpruntFin) = 0;

protected:
  bool Conclure(bool Donnees);
};

class TFormEditionAsEmpruntTableauAmortissement : public TEditionEmprunt {
  Q_OBJECT
public:
  explicit TFormEditionAsEmpruntTableauAmortissement(QWidget* Parent = nullptr);
  ~TFormEditionAsEmpruntTableauAmortissement() override;
  char FMonnaie = 'E';
  TSousTotal FSousTotal = tstExercice;
  bool ActiverEdition(const std::string& EmpruntDebut, const std::string& EmpruntFin) override;
  TQuickRep& Rapport() { return FRapport; }

private:
  struct TPosition {
    size_t Emprunt, Groupe, Ligne;
  };
  std::vector<TEmpruntEditionTableau> FEmprunts;
  std::vector<TPosition> FPositions;
  int FLigne = -1;
  size_t FPiedGroupe = 0, FPiedEmprunt = 0;
  const TGroupeEditionTableau* FGroupePied = nullptr;
  const TEmpruntEditionTableau* FEmpruntPied = nullptr;
  std::string FSuite;
  bool FTraitExercice = false;
  TQuickRep FRapport;
};

class TIQRAsEmpruntTableauAmortissement : public TIntegrationQR {
public:
  explicit TIQRAsEmpruntTableauAmortissement(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsEmpruntTableauAmortissement() override;
  std::string ClassName() const override { return "TIQRAsEmpruntTableauAmortissement"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  std::string TitreEdition() const override { return "Emprunts - Taleau d'amortissements"; }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  TFormEditionAsEmpruntTableauAmortissement* Edition() const { return FEdition.get(); }

private:
  std::unique_ptr<TFormEditionAsEmpruntTableauAmortissement> FEdition;
  bool FDonnees = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// Registers the loans' prints by their class names.
void EnregistrerEditionsEmprunts();

}  // namespace kel
