// The form registry: forms that live for the whole run are created through it, once per variable, and
// freed by it at the end (or by the private registry of a component, with that component).
//
// The registry records the address of each caller's variable: the variable must outlive the registry's
// DetruireFiches, and an owner that frees a registered form itself must empty the variable, which the
// registry then skips. Main thread only.
#pragma once

#include <QWidget>

#include <cxxabi.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/log/U_KELLog.h"

namespace kel {

class TKELCreerFiches {
public:
  TKELCreerFiches() = default;
  TKELCreerFiches(const TKELCreerFiches&) = delete;
  TKELCreerFiches& operator=(const TKELCreerFiches&) = delete;
  ~TKELCreerFiches() { DetruireFiches(); }

  // Creates a TypeFiche (no parent) into Fiche when Fiche is empty and records the variable; traces
  // "CreerFiche" with the class name in every case. A failing constructor leaves Fiche empty, records
  // nothing and lets the exception go on.
  template <typename TypeFiche>
  void CreerFiche(TypeFiche*& Fiche) {
    bool vide = Fiche == nullptr;
    KELLog::Ecrire("CreerFiche", NomClasse(typeid(TypeFiche)));
    if (!vide) return;
    Fiche = nullptr;
    Fiche = new TypeFiche();
    TypeFiche** adresse = &Fiche;
    FListeFiches.push_back({[adresse] { return static_cast<QWidget*>(*adresse); }, [adresse] { *adresse = nullptr; }});
  }

  // The same for a class known by its name only: Fabrique makes the form (no parent).
  void CreerFiche(QWidget*& Fiche, const std::string& NomClasse, const std::function<QWidget*()>& Fabrique) {
    KELLog::Ecrire("CreerFiche", NomClasse);
    if (Fiche) return;
    Fiche = Fabrique();
    if (!Fiche) return;
    QWidget** adresse = &Fiche;
    FListeFiches.push_back({[adresse] { return *adresse; }, [adresse] { *adresse = nullptr; }});
  }

  // Frees every recorded form still in its variable, empties the variables, then clears the list. A
  // failure on one form is reported (report file and error box) and the others are still freed.
  void DetruireFiches();

  int NombreFiches() const { return static_cast<int>(FListeFiches.size()); }
  // The name of each recorded form, in order ("" for a variable emptied by its owner).
  std::vector<std::string> NomsFiches() const;

  static std::string NomClasse(const std::type_info& type);

private:
  struct TVariableFiche {
    std::function<QWidget*()> Lire;
    std::function<void()> Vider;
  };
  std::vector<TVariableFiche> FListeFiches;
};

// The program-wide registry, created on first use.
TKELCreerFiches& CreerFiches();
// The end of the program's use of windows: frees the program-wide registry and its forms. A program with
// windows calls it before its application object is destroyed (widgets cannot outlive it).
void LibererCreerFiches();

}  // namespace kel
