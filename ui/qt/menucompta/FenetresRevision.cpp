#include "ui/qt/menucompta/FenetresRevision.h"

#include <map>

#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

std::map<std::string, TFabriqueFenetre>& Classes() {
  static std::map<std::string, TFabriqueFenetre> classes;
  return classes;
}

// One variable per class for the form registry: a map's nodes stay where they are. The map is never destroyed:
// the registry, made before it, clears these variables when it frees its forms at the very end of the process.
std::map<std::string, QWidget*>& Fenetres() {
  static auto* fenetres = new std::map<std::string, QWidget*>;
  return *fenetres;
}

TFabriqueTableauDeBord& FabriqueTableauDeBord() {
  static TFabriqueTableauDeBord fabrique;
  return fabrique;
}

std::unique_ptr<ITableauDeBordRevision>& Donnees() {
  static std::unique_ptr<ITableauDeBordRevision> donnees;
  return donnees;
}

}  // namespace

void EnregistrerClasseFenetre(const std::string& NomClasse, TFabriqueFenetre Fabrique) {
  if (Fabrique)
    Classes()[NomClasse] = std::move(Fabrique);
  else
    Classes().erase(NomClasse);
}

bool ClasseFenetreEnregistree(const std::string& NomClasse) { return Classes().contains(NomClasse); }

QWidget* CreerFenetreParClasse(const std::string& NomClasse) {
  auto it = Classes().find(NomClasse);
  return it == Classes().end() ? nullptr : it->second();
}

QWidget* FenetreParClasse(const std::string& NomClasse) {
  auto it = Classes().find(NomClasse);
  if (it == Classes().end()) return FenetreExistante(NomClasse);
  QWidget*& fenetre = Fenetres()[NomClasse];
  CreerFiches().CreerFiche(fenetre, NomClasse, it->second);
  return fenetre;
}

QWidget* FenetreExistante(const std::string& NomClasse) {
  auto it = Fenetres().find(NomClasse);
  return it == Fenetres().end() ? nullptr : it->second;
}

void EnregistrerTableauDeBordRevision(TFabriqueTableauDeBord Fabrique) { FabriqueTableauDeBord() = std::move(Fabrique); }

ITableauDeBordRevision* TableauDeBordRevision() {
  if (!Donnees() && FabriqueTableauDeBord()) Donnees() = FabriqueTableauDeBord()();
  return Donnees().get();
}

void LibererTableauDeBordRevision() { Donnees().reset(); }

}  // namespace kel
