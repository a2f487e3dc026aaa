// The reconciliation statement print on the report-edition base (function code "CRBQ"): a portrait banded
// report over the prepared lines. The header gives the title, the dossier, the currency, the date, the
// approach and the column titles; once, the reconciled code and "Solde de banque"; one line per line not
// reconciled at the date, with the running theoretical balance; the summary "Solde banque théorique" and
// "Solde comptable"; the page, the time, the date and the firm at the foot. Also the integrated edition
// "TIQRImpressionRappBanque", which prints the dossier's bank journal at its latest statement up to the
// revision date. Main thread.
#pragma once

#include <memory>
#include <string>

#include "accounting/reconciliation/EditionRappBanque.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormImpressionRappBanque : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormImpressionRappBanque(QWidget* Parent = nullptr);
  ~TFormImpressionRappBanque() override;

  TEditionRappBanque Edition;
  // The book balance of the summary; set before AfficherFeuille.
  Currency FSoldeCompte;

  // Prepares the print of Code at the date text; previewed unless DestImp is diNeant. A preparation refused
  // (no frequent account, unknown account) shows its warning and gives false.
  bool AfficherFeuille(const std::string& DateRel, Currency SoldeRel, const std::string& Code, TDestinationImpression DestImp);
  TQuickRep& QuickRepRappBanque() { return *FRapport; }
  const std::string& DateReleve() const { return FDateReleve; }

private:
  void CreerRapport();
  const TLigneEditionRapp* LigneEnCours() const;

  std::unique_ptr<TQuickRep> FRapport;
  std::string FDateReleve;
  size_t FIndex = 0;
  Currency FSoldeBq;
};

// The process's print form, created on first use.
TFormImpressionRappBanque& FormImpressionRappBanque();

// Registers "TIQRImpressionRappBanque" by its class name for the register of integrable editions; the
// windows' start-up calls it.
void EnregistrerEditionsRapprochement();

class TIQRImpressionRappBanque : public TIntegrationQR {
public:
  static constexpr const char* NomClasse = "TIQRImpressionRappBanque";
  explicit TIQRImpressionRappBanque(std::string Lib = "Compta\\Rapprochement de banque", bool IntegrerListe = false);

  std::string ClassName() const override { return NomClasse; }
  // Nothing is printed without a bank journal, without its account (journal approach) or without a statement
  // up to the revision date.
  void Preparer() override;
  void Executer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override;
  TQuickRep& QuickRep();
  bool APrepare() const { return FPrepare; }

private:
  bool FPrepare = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
