// The folder copy from a reference environment on real folders: delivered entries only, the marker copied
// last, a reference equal to the destination left alone, personalised layouts whole, the progress counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dossier/admin/CopieRepertoires.h"
#include "dossier/tests/OutilsDossierTest.h"

using namespace kel;
using C = TCopieRepertoiresConfig;
namespace fs = std::filesystem;

namespace {

class CopieRepertoires : public TEspaceTest {};

TEST_F(CopieRepertoires, ContenuLivreSeulement) {
  Ecrire("ref/exe/livraison.kel", "*\r\n\r\nBase*\r\nAide/guide.pdf\r\n");
  Ecrire("ref/exe/prog.exe", "p");
  Ecrire("ref/exe/Base/C_COMMUN.MDB", "c");
  Ecrire("ref/exe/Base/sous/x.sql", "x");
  Ecrire("ref/exe/Aide/guide.pdf", "g");
  Ecrire("ref/exe/Aide/perso.pdf", "non livre");
  Ecrire("ref/exe/Perso/a.txt", "non livre");
  EXPECT_EQ(C::EntreesLivraison(Chemin("ref/exe")), (std::vector<std::string>{"*", "Base", "Aide/guide.pdf"}));
  C::TCompte compte;
  C::CompterLivraison(Chemin("ref/exe"), compte);
  EXPECT_EQ(compte.Fichiers, 3);  // "*" one, Base its one direct file, the guide one
  EXPECT_EQ(compte.Repertoires, 1);
  // The folder adds its one file, the single entries one each: the bar ends on its maximum, never past it.
  EXPECT_DOUBLE_EQ(compte.Poids(), 1);
  double position = 0, plusHaute = 0;
  C::CopierLivraison(Chemin("ref/exe") + "/", Chemin("dest/exe") + "/", compte.Poids(), [&](double d) {
    position += d;
    plusHaute = std::max(plusHaute, position);
  });
  EXPECT_EQ(Lire(Chemin("dest/exe/prog.exe")), "p");
  EXPECT_EQ(Lire(Chemin("dest/exe/Base/sous/x.sql")), "x");
  EXPECT_EQ(Lire(Chemin("dest/exe/Aide/guide.pdf")), "g");
  EXPECT_FALSE(fs::exists(Chemin("dest/exe/Aide/perso.pdf")));
  EXPECT_FALSE(fs::exists(Chemin("dest/exe/Perso")));
  EXPECT_TRUE(fs::exists(Chemin("dest/exe/livraison.kel")));
  EXPECT_DOUBLE_EQ(position, compte.Fichiers);
  EXPECT_DOUBLE_EQ(plusHaute, compte.Fichiers);
  EXPECT_EQ(C::Pourcentage(position, compte.Fichiers), "100%");
  EXPECT_EQ(C::Pourcentage(1, 3), "33%");

  // The same folder, with or without its separator: nothing is touched; a reference without marker copies nothing.
  fs::remove(Chemin("dest/exe/prog.exe"));
  C::CopierLivraison(Chemin("dest/exe"), Chemin("dest/exe") + "/", 0, {});
  EXPECT_FALSE(fs::exists(Chemin("dest/exe/prog.exe")));
  C::CopierLivraison(Chemin("vide"), Chemin("dest2"), 0, {});
  EXPECT_FALSE(fs::exists(Chemin("dest2")));
  EXPECT_FALSE(C::ReferenceAJour(Chemin("ref/exe"), Chemin("ref/etats")));
  Ecrire("ref/etats/livraison.kel", "Bmp\r\n");
  EXPECT_TRUE(C::ReferenceAJour(Chemin("ref/exe"), Chemin("ref/etats")));
}

TEST_F(CopieRepertoires, EtatsPersonnalisesEtBasesDesPlaquettes) {
  Ecrire("ref/etats/Bmp/logo.bmp", "l");
  Ecrire("ref/etats/perso.rtm", "r");
  Ecrire("dest/etats/perso.rtm", "ancien");
  Ecrire("ref/commun/C_PlaqPERS.MDB", "pl");
  Ecrire("ref/commun/C_COMMUN.MDB", "non");
  C::TCompte compte;
  C::CompterPersonnalise(Chemin("ref/etats"), Chemin("ref/commun"), true, compte);
  EXPECT_EQ(compte.Fichiers, 3);
  double position = 0, plusHaute = 0;
  C::CopierPersonnalise(Chemin("ref/etats"), Chemin("dest/etats"), compte.Poids(), Chemin("ref/commun"),
                        Chemin("dest/commun"), true, [&](double d) {
                          position += d;
                          plusHaute = std::max(plusHaute, position);
                        });
  EXPECT_DOUBLE_EQ(position, 3);  // the folder's one file, the layout at the top, the booklet base
  EXPECT_DOUBLE_EQ(plusHaute, 3);
  EXPECT_EQ(Lire(Chemin("dest/etats/Bmp/logo.bmp")), "l");
  EXPECT_EQ(Lire(Chemin("dest/etats/perso.rtm")), "r");
  EXPECT_EQ(Lire(Chemin("dest/commun/C_PlaqPERS.MDB")), "pl");
  EXPECT_FALSE(fs::exists(Chemin("dest/commun/C_COMMUN.MDB")));
}

TEST(QuestionCopie, SelonLesRepertoiresVides) {
  EXPECT_EQ(C::Question(true, true), "Le répertoire des programmes et des états de cet environnement sont vides.\r\n"
                                     "Souhaitez-vous les alimenter depuis un environnement de référence ?");
  EXPECT_EQ(C::Question(false, true), "Le répertoire des états de cet environnement est vide.\r\nSouhaitez-vous "
                                      "l'alimenter depuis un environnement de référence ?");
}

}  // namespace
