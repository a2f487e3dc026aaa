// The imports' shared pieces: the special-character cleaning, the print rule of the error list, and the
// analytic-levels dialog (key filter, OK checks, levels read, and its answer in a run without operator).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "integration/interchange/TKELExport.h"
#include "integration/interchange/U_IntErreurs.h"
#include "ui/TQRTexteGestion.h"

using namespace kel;

namespace {

// The messages shown during a test, in order.
class MessagesAffiches {
public:
  MessagesAffiches() {
    KelMessageDlg::DefinirRedirectionMessages(
        [this](const std::string& message, TMsgDlgType) { FMessages.push_back(message); });
  }
  ~MessagesAffiches() { KelMessageDlg::DefinirRedirectionMessages({}); }
  TStringList Prendre() { return std::exchange(FMessages, {}); }

private:
  TStringList FMessages;
};

}  // namespace

TEST(TKELExport, TraiterCaracSpeciaux) {
  const std::pair<std::string, std::string> cas[] = {
      {"a\tb#c", "a b c"},
      {"Réglé 12,50 € £", "Réglé 12,50 € £"},
      {" !$%'()+,-./0123456789=?ABCXYZ_abcxyz", " !$%'()+,-./0123456789=?ABCXYZ_abcxyz"},
      {"ÀÂÄÇÈÉÊËÎÏÔÖÙÛàâäçèéêëîïôöùû", "ÀÂÄÇÈÉÊËÎÏÔÖÙÛàâäçèéêëîïôöùû"},
      {"\u0080\u008C\u009C", "\u0080\u008C\u009C"},
      // Every other character is one space, whatever its length in bytes.
      {"\"#&*:;<>@[]{}~", std::string(14, ' ')},
      {"ŒœÿñÜ中", std::string(6, ' ')},
      {"a\xff" "b", "a b"},
      {"", ""}};
  for (const auto& [entree, sortie] : cas) EXPECT_EQ(TKELExport::TraiterCaracSpeciaux(entree), sortie) << entree;
}

TEST(TFormIntErreurs, ImpressionDeLaListe) {
  MessagesAffiches messages;
  int impressions = 0;
  std::string titre;
  TStringList imprimees;
  TFormIntErreurs::DefinirImpression([&](const std::string& t, const TStringList& lignes) {
    ++impressions;
    titre = t;
    imprimees = lignes;
  });

  TFormIntErreurs erreurs;
  erreurs.Imprimer();
  EXPECT_EQ(messages.Prendre(), TStringList{"Aucune information à imprimer !"});
  EXPECT_EQ(impressions, 0);

  erreurs.Liste().Ajouter("ligne 37: Le champ obligatoire INT_DAT n'a pas été renseigné.");
  erreurs.Imprimer();
  EXPECT_TRUE(messages.Prendre().empty());
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(titre, "Contrôles");
  EXPECT_EQ(imprimees, erreurs.Liste().Lignes());
  // A caller's own caption titles the printed list.
  erreurs.Caption = "Anomalies rencontrées lors de la mise à jour du tableau d'avancement";
  erreurs.Imprimer();
  EXPECT_EQ(titre, "Anomalies rencontrées lors de la mise à jour du tableau d'avancement");
  erreurs.Caption = TFormIntErreurs::CaptionDefaut;
  TFormIntErreurs::DefinirImpression({});

  // Without another printing, the list goes to the text-list report under the caption, with a preview.
  struct Moteur : IMoteurEtatTexte {
    std::vector<std::string> Appels;
    void Apercu(const TDocumentEtatTexte& d) override { Appels.push_back("apercu " + d.Titre + " " + d.Donnees.at(0)); }
    void Imprimer(const TDocumentEtatTexte&) override { Appels.push_back("imprimante"); }
    void ExporterPDF(const TDocumentEtatTexte&, const std::string&) override { Appels.push_back("pdf"); }
  };
  auto moteur = std::make_shared<Moteur>();
  TQRTexteGestion::DefinirMoteur(moteur);
  erreurs.Imprimer();
  TQRTexteGestion::DefinirMoteur(nullptr);
  EXPECT_EQ(moteur->Appels,
            std::vector<std::string>{"apercu Contrôles ligne 37: Le champ obligatoire INT_DAT n'a pas été renseigné."});
}

TEST(TFormParamIntAna, FiltreDesTouches) {
  for (char32_t c : {U'0', U'5', U'9', U'\b'}) {
    char32_t k = c;
    TFormParamIntAna::FiltrerTouche(k);
    EXPECT_EQ(k, c);
  }
  for (char32_t c : {U'a', U'-', U' ', U'é', U'\r', U'٣'}) {
    char32_t k = c;
    TFormParamIntAna::FiltrerTouche(k);
    EXPECT_EQ(k, U'\0') << static_cast<uint32_t>(c);
  }
}

TEST(TFormParamIntAna, ControlesDuBoutonOK) {
  const std::string manque =
      "Vous devez sélectionner le/les type(s) de compte à gérer et la/les positions d'une/des section(s) !";
  const std::string longueur = "La longueur maximum pour une section est de 5 caractères !";
  MessagesAffiches messages;

  TFormParamIntAna f;
  f.EditDebN1 = "1";
  EXPECT_FALSE(f.ValiderOK());  // no account type
  EXPECT_EQ(messages.Prendre(), TStringList{manque});
  f.EditDebN1.clear();
  f.CheckBoxCharges = true;
  EXPECT_FALSE(f.ValiderOK());  // no start
  EXPECT_EQ(messages.Prendre(), TStringList{manque});

  f.EditDebN1 = "1";
  f.EditLgN1 = "6";
  EXPECT_FALSE(f.ValiderOK());
  EXPECT_EQ(messages.Prendre(), TStringList{longueur});
  f.EditLgN1 = "5";
  EXPECT_TRUE(f.ValiderOK());
  EXPECT_TRUE(messages.Prendre().empty());
  // Any length edit counts, even of a level after an empty one; text past the filter is no valid length.
  f.EditLgN3 = "9";
  EXPECT_FALSE(f.ValiderOK());
  f.EditLgN3 = "x";
  EXPECT_FALSE(f.ValiderOK());
  EXPECT_EQ(messages.Prendre(), (TStringList{longueur, longueur}));
}

TEST(TFormParamIntAna, NiveauxLusJusquAuPremierDebutVide) {
  TFormParamIntAna f;
  EXPECT_TRUE(f.Niveaux().empty());
  f.EditDebN1 = "1";
  f.EditLgN1 = "3";
  f.EditDebN2 = "4";
  f.EditDebN3 = "7";
  f.EditLgN3 = "2";
  auto n = f.Niveaux();
  ASSERT_EQ(n.size(), 3u);
  EXPECT_EQ(n[0].Deb, 1);
  EXPECT_EQ(n[0].Lg, 3);
  EXPECT_EQ(n[1].Deb, 4);
  EXPECT_EQ(n[1].Lg, 0);
  EXPECT_EQ(n[2].Deb, 7);
  f.EditDebN2.clear();
  n = f.Niveaux();
  ASSERT_EQ(n.size(), 1u);
}

// Without an operator the dialog answers Cancel at once and the report says so; a registered window
// answers for itself when a runner with windows is in force.
TEST(TFormParamIntAna, SansOperateurAnnuleAussitot) {
  namespace fs = std::filesystem;
  const fs::path dossier = fs::temp_directory_path() / ("kel_param_int_ana_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  ASSERT_TRUE(KELLog::CreerFichierLog(dossier.string(), "rapport.rpt"));

  TFormParamIntAna f;
  f.EditDebN1 = "2";
  EXPECT_EQ(f.Executer(), mrCancel);
  EXPECT_EQ(f.EditDebN1, "2");
  std::ifstream rapport(dossier / "rapport.rpt", std::ios::binary);
  std::stringstream contenu;
  contenu << rapport.rdbuf();
  EXPECT_NE(contenu.str().find("FormParamIntAna"), std::string::npos) << contenu.str();

  struct ExecuteurFenetres : IExecuteurModal {
    int Executer(IFormeModale& forme) override { return forme.ExecuterModal(); }
  };
  KELModal::DefinirExecuteur(std::make_shared<ExecuteurFenetres>());
  EXPECT_EQ(f.Executer(), mrCancel);  // no window registered
  TFormParamIntAna::DefinirFenetre([](TFormParamIntAna& fenetre) {
    fenetre.CheckBoxBilan = true;
    return fenetre.ValiderOK() ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
  });
  EXPECT_EQ(f.Executer(), mrOk);
  EXPECT_TRUE(f.CheckBoxBilan);
  TFormParamIntAna::DefinirFenetre({});
  KELModal::DefinirExecuteur(nullptr);

  KELLog::Finaliser();
  fs::remove_all(dossier);
}
