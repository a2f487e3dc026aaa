// The program's mail sender: submission to the mail server by SMTP, hand-over to the desktop mail client,
// Outlook's automation, and the address check. Every operation is a class method holding no state.
//
// SMTP goes through libcurl: STARTTLS is required (the session fails rather than send in clear), TLS 1.2 or
// later, and the server's certificate chain and host name are always checked (against the CA bundle of
// TWebPostService::FichierCAParDefaut, the system's by default). The server, its port, the support mailbox
// and its password are settings of the user's registry key (TParametresSMTP), none of them built in; the
// password is stored enciphered and never written to the trace.
//
// The desktop mail client is xdg-email, started from an argument list; Outlook does not exist on this
// platform, so its channel answers false. Main thread only for the desktop channels.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TParametresSMTP {
  std::string Serveur;
  int Port = 587;
  std::string Expediteur;
  std::string MotDePasse;
};

class TKELMail {
public:
  TKELMail() = delete;

  // The settings of the support mailbox (port 587 when absent or not a number); empty values when not set.
  static TParametresSMTP LireParametresSMTP();
  // Writes them, the password enciphered.
  static void EnregistrerParametresSMTP(const TParametresSMTP& Parametres);

  // With the support mailbox of the settings.
  static bool EnvoyerSMTP(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                          const TStringList* Fichiers, bool estBodyHtml, std::string* Erreur = nullptr);
  // True when the server took the message. A failure of the session (connection, TLS, login, refusal) writes
  // two report lines, gives its reason in Erreur when asked, and answers false.
  static bool EnvoyerSMTP(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                          const TStringList* Fichiers, const std::string& Expediteur, const std::string& Mdp,
                          bool estBodyHtml, std::string* Erreur = nullptr);

  // The desktop mail client's compose window with the first 32 files; true when the client started well.
  // Without an operator nothing is started: a report line, and false.
  static bool EnvoyerMAPI(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                          const TStringList* Fichiers);
  static bool EnvoyerMAPI(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                          const std::string& Fichier);

  // Outlook's automation does not exist here: false once the address is checked, nothing raised.
  static bool EnvoyerEmailOutlook(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                                  const TStringList* ListeFichier, bool SansFenetre);
  static bool EnvoyerEmailOutlook(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                                  const std::string& Fichier, bool SansFenetre);

  // The program's one address check (VerifierEmailValide of the dossier context).
  static bool VerifierEmailValide(const std::string& Email, bool AfficherMsgDefaut);

  // The addresses of a ";" list, trimmed, empty ones left out.
  static TStringList Adresses(const std::string& Liste);
  // The message as the SMTP session sends it (headers, then the body or the MIME parts); the files that
  // do not exist are left out. Limite is the boundary of the parts.
  static std::string ComposerMessage(const std::string& Expediteur, const std::string& Destinataire,
                                     const std::string& Sujet, const std::string& Texte, const TStringList* Fichiers,
                                     bool estBodyHtml, const std::string& Limite);
};

// Puts the program's mail routine (EnvoyerEmail of the dossier context) on these channels: there is no mail
// program of the suite here, and the desktop channel, Outlook's automation elsewhere, is the desktop mail
// client (EnvoyerMAPI).
void InstallerMessagerieKELMail();

}  // namespace kel
