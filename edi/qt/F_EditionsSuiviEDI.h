// The prints of the filings' follow-up: the list of the listed filings grouped by dossier
// (TFormEditionGestionEnvoisEDI_TDFC, its payroll variant TFormEditionGestionEnvoisEDI_TDFCPaie) and the
// management centre's attestation of membership (TFormEditionAttestationOG). Qt 6 Widgets; main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edi/SuiviEnvoisEDI.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormEditionGestionEnvoisEDI_TDFC : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionGestionEnvoisEDI_TDFC(QWidget* Parent = nullptr) : TFormEditionGestionEnvoisEDI_TDFC(false, Parent) {}
  ~TFormEditionGestionEnvoisEDI_TDFC() override;

  // The window's rows (not owned), the title and the three filter lines.
  const std::vector<TEnvoiEDI>* FDataSetGEN = nullptr;
  std::string FNomTitre, FMillesime, FDebut, FFin;
  TQuickRep& Rapport() { return *FRapport; }
  bool Paie() const { return FPaie; }

protected:
  TFormEditionGestionEnvoisEDI_TDFC(bool Paie, QWidget* Parent);

private:
  void CreerRapport();
  const TEnvoiEDI& Courant() const { return (*FDataSetGEN)[FCourant]; }
  bool FPaie;
  size_t FCourant = 0;
  std::unique_ptr<TQuickRep> FRapport;
};

class TFormEditionGestionEnvoisEDI_TDFCPaie : public TFormEditionGestionEnvoisEDI_TDFC {
  Q_OBJECT
public:
  explicit TFormEditionGestionEnvoisEDI_TDFCPaie(QWidget* Parent = nullptr) : TFormEditionGestionEnvoisEDI_TDFC(true, Parent) {}
};

class TFormEditionAttestationOG : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAttestationOG(QWidget* Parent = nullptr);
  ~TFormEditionAttestationOG() override;

  // GET_CODE of the rows to print: the first only is printed.
  std::vector<std::string> FListeAttestation;
  // The preview; "Aucune attestation à éditer !" on an empty list.
  void AfficherFeuille();
  TQuickRep& Rapport() { return *FRapport; }

private:
  void CreerRapport();
  std::map<std::string, std::string> FValeurs;
  std::unique_ptr<TQuickRep> FRapport;
};

// The print of one filing ("Edition du suivi de la génération"): the row as the log holds it, read again by
// its GET_CODE, on one page with both reports' texts.
class TFormEditionSuiviGenEdi : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionSuiviGenEdi(QWidget* Parent = nullptr);
  ~TFormEditionSuiviGenEdi() override;

  // Reads the row GET_CODE = Code of the log (DB_C_PAIE in the payroll application); false, and nothing to
  // print, when it is not there any more.
  bool Charger(int32_t Code);
  const TEnvoiEDI& Envoi() const { return FEnvoi; }
  TQuickRep& Rapport() { return *FRapport; }

private:
  void CreerRapport();
  TEnvoiEDI FEnvoi;
  std::unique_ptr<TQuickRep> FRapport;
};

}  // namespace kel
