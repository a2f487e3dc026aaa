// The form registry (see TKELCreerFiches.h).
#include "ui/qt/TKELCreerFiches.h"

#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {
// Walks the recorded variables to free or name their forms, and holds the program-wide registry in
// a function-local static that CreerFiches fills on demand and LibererCreerFiches empties. A call
// to CreerFiches after that builds a new, empty registry.
std::unique_ptr<TKELCreerFiches>& Registre() {
  static std::unique_ptr<TKELCreerFiches> registre;
  return registre;
}
}  // namespace

std::string TKELCreerFiches::NomClasse(const std::type_info& type) {
  int etat = 0;
  // __cxa_demangle allocates the name with malloc, so it is copied and then released with free;
  // when demangling fails the raw type name is kept.
  char* nom = abi::__cxa_demangle(type.name(), nullptr, nullptr, &etat);
  std::string resultat = etat == 0 && nom ? nom : type.name();
  std::free(nom);
  if (resultat.rfind("kel::", 0) == 0) resultat.erase(0, 5);
  return resultat;
}

void TKELCreerFiches::DetruireFiches() {
  for (size_t i = 0; i < FListeFiches.size(); ++i) {
    TVariableFiche& v = FListeFiches[i];
    QWidget* fiche = v.Lire();
    if (!fiche) continue;
    std::string libelle = Format("Fiche n°%d", static_cast<int>(i));
    try {
      libelle = fiche->objectName().toStdString();
      if (KELLog::EstActive()) KELLog::Ecrire("DetruireFiches", libelle);
      // Emptied before the delete, so code run by the form's destructor already reads null through
      // the variable.
      v.Vider();
      delete fiche;
    } catch (const std::exception&) {
      std::string message = "Erreur lors de la libération d'une fiche : \"" + libelle + "\"";
      KELLog::Signaler(message);
      KelMessageDlg::Afficher(message, mtError, mbOKSeul);
    }
  }
  FListeFiches.clear();
}

std::vector<std::string> TKELCreerFiches::NomsFiches() const {
  std::vector<std::string> noms;
  for (const TVariableFiche& v : FListeFiches) {
    QWidget* fiche = v.Lire();
    noms.push_back(fiche ? fiche->objectName().toStdString() : std::string());
  }
  return noms;
}

TKELCreerFiches& CreerFiches() {
  if (!Registre()) Registre() = std::make_unique<TKELCreerFiches>();
  return *Registre();
}

void LibererCreerFiches() { Registre().reset(); }

}  // namespace kel
