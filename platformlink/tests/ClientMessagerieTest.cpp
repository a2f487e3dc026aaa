// The suite's mail program link and the default mail client: the desktop's mailto association through a
// stand-in xdg-mime put first on PATH, the settings' fallbacks, the warning and the trace lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/tests/EnvironnementTest.h"
#include "platformlink/U_ClientMessagerie.h"

namespace kel {
namespace {

// The association these cases read comes from a script in the case's own folder, so the desktop of
// the machine running them does not matter. The script is written and made executable before its
// folder goes to the front of PATH.
class ClientMessagerie : public TEspaceTest {
protected:
  ClientMessagerie() {
    // Another argument list makes the script exit 1, so a changed query shows up as no
    // association. Without an association file it prints nothing and still exits 0.
    const std::string script = Ecrire("bin/xdg-mime",
                                      "#!/bin/sh\n"
                                      "[ \"$*\" = \"query default x-scheme-handler/mailto\" ] || exit 1\n"
                                      "[ -f \"$(dirname \"$0\")/association\" ] && cat \"$(dirname \"$0\")/association\"\n"
                                      "exit 0\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // getenv gives null when PATH is unset; the standard folders then serve, as the script itself
    // needs dirname and cat.
    const char* chemin = std::getenv("PATH");
    ::setenv("PATH", (Chemin("bin") + ":" + (chemin ? chemin : "/usr/bin:/bin")).c_str(), 1);
  }
  ~ClientMessagerie() override { KELLog::Desactiver(); }
  void Association(const std::string& Valeur) { Ecrire("bin/association", Valeur); }

private:
  // Members are built before the constructor's body, so the guard is in place before PATH changes.
  TEnvironnementGarde FChemin{"PATH"};
};

TEST_F(ClientMessagerie, ClientParDefautAssociationPuisReglages) {
  // Nothing anywhere: empty.
  EXPECT_EQ(ClientMessagerieParDefaut(), "");
  // The machine's value, then the user's over it, then the desktop's association over both.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Clients\\Mail", "", "Outlook Machine");
  EXPECT_EQ(ClientMessagerieParDefaut(), "Outlook Machine");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "SOFTWARE\\Clients\\Mail", "", "");
  EXPECT_EQ(ClientMessagerieParDefaut(), "Outlook Machine");  // an empty user value is no choice
  // The literal is stored and the constant expected back, which ties the constant to the stored
  // text.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "SOFTWARE\\Clients\\Mail", "", "Client Mel Lumo");
  EXPECT_EQ(ClientMessagerieParDefaut(), NomClientMessagerieLumo);
  // The blanks and the line end must be cut from the program's answer.
  Association("  thunderbird.desktop \n");
  KELLog::Activer();
  EXPECT_EQ(ClientMessagerieParDefaut(), "thunderbird.desktop");
  EXPECT_NE(Rapport().find("MessagerieParDefaut = \"thunderbird.desktop\""), std::string::npos);
}

TEST_F(ClientMessagerie, ClientDeLaSuiteJamaisDisponible) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "SOFTWARE\\Clients\\Mail", "", NomClientMessagerieLumo);
  KELLog::Activer();
  EXPECT_FALSE(ClientMessagerieLumoParDefaut());
  EXPECT_FALSE(ClientMessagerieLumoInstalle());
  const std::string rapport = Rapport();
  EXPECT_NE(rapport.find("ClientMessagerieLumoParDefaut = \"FALSE\""), std::string::npos);
  EXPECT_NE(rapport.find("ClientMessagerieLumoInstalle = \"FALSE\""), std::string::npos);

  // Comparing the whole vector also shows that one refusal gives one message.
  EXPECT_FALSE(EnvoyerMailClientMessagerieLumo("a@x.fr; b@y.fr", "Sujet", "Corps", {" f.pdf "}));
  EXPECT_EQ(Messages, std::vector<std::string>{"Le client de messagerie n'est pas installé !"});
}

TEST_F(ClientMessagerie, Destinataires) {
  TClientMessagerieLumo client;
  EXPECT_FALSE(client.Installe());
  // Semicolon and comma both separate, and the blank after the comma is dropped.
  client.SetDestinataire("a@x.fr;b@y.fr, c@z.fr");
  EXPECT_EQ(client.LstDestinataire(), (TStringList{"a@x.fr", "b@y.fr", "c@z.fr"}));
  // A second call replaces the list; an empty string leaves no entry at all, not a blank one.
  client.SetDestinataire("d@w.fr");
  EXPECT_EQ(client.LstDestinataire(), TStringList{"d@w.fr"});
  client.SetDestinataire("");
  EXPECT_TRUE(client.LstDestinataire().empty());
}

}  // namespace
}  // namespace kel
