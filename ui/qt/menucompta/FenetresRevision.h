// What the main window uses of the revision workspace and of its dashboard, whose windows stand in libraries
// above it: each is made by its class name from what those libraries registered at start-up
// (EnregistrerClasseFenetre), and reached through the small interfaces below. A class no linked library
// registered is simply not there: the main window then says so or leaves that part out. Main thread only.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kel {

// The revision window, class "TFormBalance" (caption "Révision").
class IFormBalance {
public:
  virtual ~IFormBalance() = default;
  // Brings its balance tab forward.
  virtual void AfficherOngletBalance() = 0;
  // Opens a year-end assistant or the revision-guide tab, as the command says.
  virtual void LancerModule(const std::string& Commande) = 0;
  // The window asks for the dossier to be reopened once it is closed.
  virtual bool RouvrirDossier() const = 0;
};

// The revision dashboard data, class "TTableauDeBordRevision".
class ITableauDeBordRevision {
public:
  virtual ~ITableauDeBordRevision() = default;
  // Starts loading the financial sections.
  virtual void LancerRecuperationFrameFinanciere() = 0;
};

// The frame of financial indicators, class "TFrameFinanciersSynthetiques" (a QWidget).
class IFrameFinanciersSynthetiques {
public:
  virtual ~IFrameFinanciersSynthetiques() = default;
  virtual void SetTableauBord(ITableauDeBordRevision* TableauBord) = 0;  // FTableauBord
  virtual void SetDepuisMenuCompta(bool Valeur) = 0;                      // FDepuisMenuCompta
  virtual void Charger() = 0;
  virtual void Rafraichir() = 0;
  virtual void RafraichirPtSuspens() = 0;
};

// The year-end assistants a revision ledger line is copied into (classes "TFormAsFactureEtAvoir",
// "TFormAsChargeConstateeAvance", "TFormAsChargePeriodique"). The ledger gives the line and the assistant's own
// record number for it (-1: a new record, which the assistant prepares from the line); the assistant owns its
// records, its entry windows and the entries it generates.
class IFormAsFactureEtAvoir {
public:
  virtual ~IFormAsFactureEtAvoir() = default;
  // The title of the nature's parameters ("FAR", "FARI", "AAR", "AARI", "FAE", "AAE").
  virtual std::string TitreNature(const std::string& Nature) = 0;
  // The line-entry window on the record, shown modally; true when the record was stored (OK).
  virtual bool SaisirLigne(const std::string& Nature, int32_t NumeroEnreg, int32_t LeCode, int32_t EcrCode,
                           const std::string& EcrGed) = 0;
  // Generates the nature's entries.
  virtual void GenererEcriture(const std::string& Nature) = 0;
};
class IFormAsChargeConstateeAvance {
public:
  virtual ~IFormAsChargeConstateeAvance() = default;
  // The prepaid and accrued items entry on the record (Mode 0 prepaid charges, 1 prepaid products, 2 charges
  // payable, 3 products receivable).
  virtual void SaisirChargeConstateeAvance(int32_t Mode, int32_t NumeroEnreg, int32_t LeCode, const std::string& EcrGed) = 0;
};
class IFormAsChargePeriodique {
public:
  virtual ~IFormAsChargePeriodique() = default;
  // The periodic-items window for the line of the entry; the count it returns.
  virtual int32_t Periodique(int32_t EcrCode, int32_t LeCode) = 0;
  // Generates the periodic-item entries of the accounts from Premier to Dernier.
  virtual void GenererEcritures(const std::string& Premier, const std::string& Dernier) = 0;
};

// Makes a new, parentless window or frame of a class.
using TFabriqueFenetre = std::function<QWidget*()>;
// Registers the class (an empty Fabrique removes it).
void EnregistrerClasseFenetre(const std::string& NomClasse, TFabriqueFenetre Fabrique);
// A library registered the class.
bool ClasseFenetreEnregistree(const std::string& NomClasse);
// A new widget of the class owned by the caller; null when no library registered it.
QWidget* CreerFenetreParClasse(const std::string& NomClasse);
// The class's form of the form registry, made on first need (TKELCreerFiches frees it); null when no
// library registered it.
QWidget* FenetreParClasse(const std::string& NomClasse);
// The class's form when the registry already holds one, else null (nothing is made).
QWidget* FenetreExistante(const std::string& NomClasse);

// The revision dashboard data's maker, filled by the library of the dashboard.
using TFabriqueTableauDeBord = std::function<std::unique_ptr<ITableauDeBordRevision>()>;
void EnregistrerTableauDeBordRevision(TFabriqueTableauDeBord Fabrique);
// The data, made on first need; null when nothing registered its maker.
ITableauDeBordRevision* TableauDeBordRevision();
// Frees the data (the main window's end).
void LibererTableauDeBordRevision();

}  // namespace kel
