// The form registry: one form per variable, constructor failures, forms freed by their owner, the
// program-wide registry.
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/qt/TKELCreerFiches.h"

namespace kel {
namespace {

int gVivantes = 0;

class FicheRegistre : public QWidget {
public:
  FicheRegistre() {
    setObjectName("FicheRegistre");
    ++gVivantes;
  }
  ~FicheRegistre() override { --gVivantes; }
};

class FicheQuiEchoue : public QWidget {
public:
  FicheQuiEchoue() { throw std::runtime_error("création impossible"); }
};

TEST(TKELCreerFiches, UneFicheParVariableEtToutesLibereesALaFin) {
  gVivantes = 0;
  FicheRegistre* a = nullptr;
  FicheRegistre* b = nullptr;
  {
    TKELCreerFiches registre;
    registre.CreerFiche(a);
    FicheRegistre* premiere = a;
    registre.CreerFiche(a);
    EXPECT_EQ(a, premiere);
    registre.CreerFiche(b);
    EXPECT_EQ(gVivantes, 2);
    EXPECT_EQ(registre.NombreFiches(), 2);
    // Freed by its owner, who empties the variable: skipped.
    delete b;
    b = nullptr;
    registre.DetruireFiches();
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(gVivantes, 0);
    EXPECT_EQ(registre.NombreFiches(), 0);
    registre.DetruireFiches();
    // Created again after being emptied: recorded again, freed with the registry.
    registre.CreerFiche(a);
  }
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(gVivantes, 0);
}

TEST(TKELCreerFiches, ConstructeurEnEchecLaisseLaVariableVide) {
  TKELCreerFiches registre;
  FicheQuiEchoue* f = nullptr;
  EXPECT_THROW(registre.CreerFiche(f), std::runtime_error);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(registre.NombreFiches(), 0);
  EXPECT_EQ(TKELCreerFiches::NomClasse(typeid(FicheRegistre)), "(anonymous namespace)::FicheRegistre");
}

TEST(TKELCreerFiches, RegistreDuProgramme) {
  gVivantes = 0;
  FicheRegistre* f = nullptr;
  CreerFiches().CreerFiche(f);
  EXPECT_EQ(&CreerFiches(), &CreerFiches());
  EXPECT_EQ(gVivantes, 1);
  LibererCreerFiches();
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(gVivantes, 0);
}

}  // namespace
}  // namespace kel
