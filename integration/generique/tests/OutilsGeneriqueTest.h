// What the generic conversion tests share: a temporary folder per case, the dossier's answers as doubles
// (exercise from 01/01/2024, currency "E", piece journals and known accounts as each case sets them), and the
// reading of the written IN file back into fields.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "integration/generique/U_ConversionEcrituresGenerique.h"
#include "integration/generique/U_ConversionsGeneriques.h"
#include "integration/interchange/U_IntVelta.h"

namespace kel::test {

class ConversionGeneriqueTest : public ::testing::Test {
protected:
  void SetUp() override {
    FRep = std::filesystem::temp_directory_path() /
           ("kel_generique_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(FRep);
    std::filesystem::create_directories(FRep);
    DefinirTypesReglement("");
    TServicesGenerique s;
    s.DebutExercice = [] { return EncodeDate(2024, 1, 1); };
    s.MonnaieDossier = [] { return 'E'; };
    s.MonnaieExercice = [] { return 'E'; };
    s.EstJournalPiece = [this](const std::string& j) { return FJournauxPiece.count(j) > 0; };
    s.TypeJournal = [this](const std::string& j) { return FJournauxPiece.count(j) > 0 ? std::string("P") : std::string(); };
    s.CompteExiste = [this](const std::string& c) { return FComptes.count(c) > 0; };
    s.FichierTri = [this] { return (FRep / "DOSTemp").string(); };
    DefinirServicesGenerique(s);
  }
  void TearDown() override {
    DefinirServicesGenerique(TServicesGenerique{});
    DefinirTypesReglement("");
    std::filesystem::remove_all(FRep);
  }

  std::string Chemin(const std::string& Nom) const { return (FRep / Nom).string(); }
  std::string Ecrire(const std::string& Nom, const std::string& Octets) const {
    std::ofstream(Chemin(Nom), std::ios::binary) << Octets;
    return Chemin(Nom);
  }
  // The lines of the IN file as bytes.
  std::vector<std::string> LignesIN(const std::string& Nom = "sortie.in") const {
    std::vector<std::string> lignes;
    TLecteurIN l(Chemin(Nom));
    std::string ligne;
    while (l.LireLigne(ligne)) lignes.push_back(ligne);
    return lignes;
  }
  // One field of an entry line, as the IN reader reads it (OEM, trailing blanks dropped).
  static std::string Champ2(const std::string& Ligne, const std::string& Nom) {
    std::string v;
    LireChampParNom(Ligne, Nom, COMPTA_ENREG_TYPE_2, v, true, true);
    return v;
  }

  std::filesystem::path FRep;
  std::set<std::string> FJournauxPiece;
  std::set<std::string> FComptes;
};

}  // namespace kel::test
