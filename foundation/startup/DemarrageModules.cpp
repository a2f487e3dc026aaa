// The runner of the modules' start-up and end sections (see DemarrageModules.h).
#include "foundation/startup/DemarrageModules.h"

#include <algorithm>
#include <exception>

#include "foundation/KELFormater.h"
#include "foundation/KELParametre.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

namespace {

struct TLigneCommande {
  std::vector<std::string> Arguments;
};

TLigneCommande& LigneCommandeDM() {
  static TLigneCommande ligne;
  return ligne;
}

}  // namespace

// The list stays sorted because the insertion point comes from a binary search. With 1, 5 and 7
// registered, number 6 stops at 7 and goes in before it; number 7 stops at itself, and the equal
// number makes the call throw before anything changes.
void TDemarrageModules::Enregistrer(TEtapeDemarrage Etape) {
  auto pos = std::lower_bound(FEtapes.begin(), FEtapes.end(), Etape.Numero,
                              [](const TEtapeDemarrage& e, int n) { return e.Numero < n; });
  if (pos != FEtapes.end() && pos->Numero == Etape.Numero)
    throw Exception("Étape de démarrage " + std::to_string(Etape.Numero) + " déjà enregistrée (" + pos->Module + ")");
  FEtapes.insert(pos, std::move(Etape));
}

bool TDemarrageModules::EstDemarree(int Numero) const {
  return std::find(FDemarrees.begin(), FDemarrees.end(), Numero) != FDemarrees.end();
}

void TDemarrageModules::Demarrer() {
  // A step registered while starting (by an earlier step) is taken in its place at the next call.
  const std::vector<TEtapeDemarrage> etapes = FEtapes;
  // The loop walks a copy, because a step's start may call Enregistrer, and an insertion could
  // move the elements of FEtapes in mid-iteration.
  for (const TEtapeDemarrage& e : etapes) {
    // Lets Demarrer be called again after further registrations: if 30 is added later, the second
    // call runs only 30.
    if (EstDemarree(e.Numero)) continue;
    try {
      if (e.Demarrer) e.Demarrer();
    } catch (...) {
      // The failing step is not yet in FDemarrees, so its own end section does not run. If 6
      // fails, 5 and then 1 are ended, and the original exception goes on.
      Terminer();
      throw;
    }
    // A step with an empty start is recorded too, so its end section, if it has one, still runs.
    FDemarrees.push_back(e.Numero);
  }
}

void TDemarrageModules::Terminer() {
  while (!FDemarrees.empty()) {
    const int numero = FDemarrees.back();
    // Taken off before its end section runs, so a nested or later call to Terminer cannot run it a
    // second time.
    FDemarrees.pop_back();
    auto e = std::find_if(FEtapes.begin(), FEtapes.end(), [&](const TEtapeDemarrage& x) { return x.Numero == numero; });
    if (e == FEtapes.end() || !e->Terminer) continue;
    try {
      e->Terminer();
    } catch (const std::exception& erreur) {
      // Writing the report may itself throw, for instance once step 5 has ended; swallowing that
      // lets the lower steps still end.
      try {
        KELLog::Signaler("Fin du module " + e->Module + " : " + MessageException(erreur));
      } catch (...) {
      }
    }
  }
}

void DefinirLigneCommande(int argc, const char* const* argv) {
  std::vector<std::string>& a = LigneCommandeDM().Arguments;
  a.clear();
  // A null argv leaves the list empty; a null entry becomes an empty string, so the later
  // arguments keep their positions.
  for (int i = 0; argv != nullptr && i < argc; ++i) a.push_back(argv[i] != nullptr ? argv[i] : "");
}

void EnregistrerEtapesFondation(TDemarrageModules& d) {
  d.Enregistrer({1, "U_KELException", [] { InstallerCrochetsPileAppel(); }, [] { RetirerCrochetsPileAppel(); }});
  d.Enregistrer({5, "U_KELLog", [] { KELLog::DefinirSiActive(false); }, [] { KELLog::Finaliser(); }});
  d.Enregistrer({6, "U_KELParametre",
                 [] {
                   // These pointers borrow the text of the strings held by LigneCommandeDM, so
                   // that list must not change while Construire reads them.
                   std::vector<const char*> argv;
                   for (const std::string& s : LigneCommandeDM().Arguments) argv.push_back(s.c_str());
                   KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
                 },
                 [] { KELParametre::ToutSupprimer(); }});
  d.Enregistrer({7, "U_GestionCouleurs", [] { TGestionCouleur::AffecterCouleur(); }, nullptr});
  d.Enregistrer({8, "U_KELFormater",
                 [] {
                   OptionSansCentimes = false;
                   NbDecimalesMonetaires = 2;
                   OptionSeparateurMilliers = true;
                   OptionZeroNumerique = false;
                   OptionNegatifParentheses = true;
                 },
                 nullptr});
  d.Enregistrer({14, "U_Test",
                 [] { KELMacro::Liberer(); }, [] { KELMacro::Liberer(); }});
  d.Enregistrer({15, "U_UtilsDivers",
                 [] {
                   // Must come after step 6, since InitialiserApplication reads "/TRACER" and
                   // "/COULEUR" from the parameters.
                   if (!InfosIDE::EstProcessIDE()) InitialiserApplication();
                 },
                 nullptr});
  // The lock of the unexpected-error report is a function-local object, made on first use and never
  // released: the step keeps its place in the order.
  d.Enregistrer({25, "U_ErreurInattendue", nullptr, nullptr});
}

TDemarrageModules& DemarrageModules() {
  // Built once on first use and never deleted, so the runner can still be used while static
  // objects are being destroyed at exit.
  static TDemarrageModules* demarrage = [] {
    auto* d = new TDemarrageModules;
    EnregistrerEtapesFondation(*d);
    return d;
  }();
  return *demarrage;
}

}  // namespace kel
