// What the main window uses of the revision workspace and of its dashboard, whose windows stand in libraries
// above it: each is made by its class name from what those libraries registered at start-up
// (EnregistrerClasseFenetre), and reached through the small interfaces below. A class no linked library
// registered is simply not there: the main window then says so or leaves that part out. Main thread only.
#pragma once

#include <QWidget>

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

// Makes a new, parentless window or frame of a class.
using TFabriqueFenetre = std::function<QWidget*()>;
// Registers the class (an empty Fabrique removes it).
void EnregistrerClasseFenetre(const std::string& NomClasse, TFabriqueFenetre Fabrique);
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
