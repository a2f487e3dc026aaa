// The notices of the corporate-tax windows under test: the statements folder of the common settings moved into
// the test's folder and the documents the shell is asked to open recorded, both put back at the end.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dossier/U_UtilsGestionParametrage.h"
#include "ui/KELShell.h"

namespace kel::test {

class TNoticesEnregistrees {
public:
  explicit TNoticesEnregistrees(const std::string& RepEtats)
      : FRepEtat(ParametrageCommun().RepEtat), FShell(std::make_shared<TShell>()) {
    ParametrageCommun().RepEtat = RepEtats;
    KELShell::Definir(FShell);
  }
  ~TNoticesEnregistrees() {
    KELShell::Definir(nullptr);
    ParametrageCommun().RepEtat = FRepEtat;
  }
  TNoticesEnregistrees(const TNoticesEnregistrees&) = delete;
  TNoticesEnregistrees& operator=(const TNoticesEnregistrees&) = delete;
  const std::vector<std::string>& Documents() const { return FShell->Documents; }
  // A notice document at Chemin, its folders made.
  static void Ecrire(const std::string& Chemin) {
    std::filesystem::create_directories(std::filesystem::path(Chemin).parent_path());
    std::ofstream(Chemin, std::ios::binary) << "%PDF";
  }

private:
  struct TShell : IShell {
    void Ouvrir(const std::string& Document) override { Documents.push_back(Document); }
    std::vector<std::string> Documents;
  };
  std::string FRepEtat;
  std::shared_ptr<TShell> FShell;
};

}  // namespace kel::test
