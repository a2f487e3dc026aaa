/*
 * Reads the current dossier's identity, numbers messages, records generation problems and
 * evaluates computed form fields for the filings. What changes from call to call belongs to the
 * caller: the last reference number, the message list with its error flag, and the maps and set of
 * an evaluation. The same objects have to be passed on successive calls, so that references keep
 * rising, an error stays known and a computed value is used again.
 */
#include "edi/OutilsGenerationEDI.h"

#include <cmath>
#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/evaluator/TEvaluateur.h"

namespace kel {

TDossierEDI LireDossierEDI() {
  TDossierEDI d;
  const KELValSQL& l = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", Format("SELECT * FROM DOSSIER WHERE CAB_CODE = %s AND DOS_CODE = %s",
                            l.Texte(CodeCabinetEnCours()), l.Texte(CodeDossierEnCours())));
  if (q->Eof()) return d;
  // The texts, by column.
  static const std::pair<std::string TDossierEDI::*, const char*> Textes[] = {
      {&TDossierEDI::RS, "DOS_RS"},           {&TDossierEDI::Prenom, "DOS_PRENOM"},
      {&TDossierEDI::Siren, "DOS_SIREN"},     {&TDossierEDI::SirenAU, "DOS_SIREN_AU"},
      {&TDossierEDI::Nic, "DOS_NIC"},         {&TDossierEDI::Naf, "DOS_NAF"},
      {&TDossierEDI::Profession, "DOS_PROFESSION"}, {&TDossierEDI::NumVoie, "DOS_NUM_VOIE"},
      {&TDossierEDI::NatVoie, "DOS_NAT_VOIE"}, {&TDossierEDI::Cplt, "DOS_CPLT"},
      {&TDossierEDI::Hameau, "DOS_HAMEAU"},   {&TDossierEDI::Bureau, "DOS_BUREAU"},
      {&TDossierEDI::Postal, "DOS_POSTAL"},   {&TDossierEDI::Pays, "DOS_PAYS"}};
  d.Trouve = true;
  d.Morale = q->FieldByName("DOS_MORALE").AsBoolean();
  d.Arret = q->FieldByName("DOS_ARRET_ACTIVITE").AsInteger() != 0;
  // A further text needs its member and one more pair in the table, nothing else.
  for (const auto& [champ, colonne] : Textes) d.*champ = q->FieldByName(colonne).AsString();
  return d;
}

std::string ReferenceMessageEDI(const std::string& Prefixe, const std::string& Fin, TDateTime Maintenant,
                                long long& Derniere) {
  const double jour = std::floor(Maintenant);
  // The day number is added to the scaled time of day, not put in front of it: 45000.5 gives
  // 5000000 + 45000 = 5045000.
  long long valeur = std::llround((Maintenant - jour) * 10000000.0 + jour);
  // This also covers a value that falls, as after midnight when the time part starts again from 0:
  // the numbers then go on from Derniere.
  if (valeur <= Derniere) valeur = Derniere + 1;
  Derniere = valeur;
  const std::string chiffres = std::to_string(valeur);
  // A Fin of 24 characters leaves 5 digits, so 5045000 is cut to its last five, 45000. A Fin of 29
  // or more leaves none. Prefixe does not count in the 29.
  const size_t garder = Fin.size() < 29 ? 29 - Fin.size() : 0;
  return Prefixe + (chiffres.size() > garder ? chiffres.substr(chiffres.size() - garder) : chiffres) + Fin;
}

TMessageErreur& AjouterMessageGenerationEDI(TListeMessagesEDI& Liste, bool& ErreurFichier, TTypeMessageEDI Type,
                                            const std::string& Etat, const std::string& EtatLib,
                                            const std::string& CodeZone, const std::string& Libelle1,
                                            const std::string& Valeur) {
  auto message = std::make_unique<TMessageErreur>();
  message->Etat = Etat;
  message->EtatLib = EtatLib;
  message->CodeZone = CodeZone;
  message->Valeur = Valeur;
  message->LibelleErreur1 = Libelle1;
  message->TypeMessageEDI = Type;
  Liste.push_back(std::move(message));
  // The flag is only ever set here, so a later warning does not clear an earlier error.
  if (Type == tmErreur) ErreurFichier = true;
  return *Liste.back();
}

std::string CalculerChampEDI(const std::string& Code, std::map<std::string, std::string>& Calcules,
                             const std::map<std::string, std::string>& Formules, std::set<std::string>& EnCours,
                             const std::function<double(const std::string& Nom)>& Operande,
                             const std::function<std::string(double Valeur)>& Texte) {
  const auto connu = Calcules.find(Code);
  if (connu != Calcules.end()) return connu->second;
  const auto formule = Formules.find(Code);
  // The insertion is also the test for a cycle: it fails when Code is already being evaluated
  // further up the call chain. That "0" is not kept in Calcules.
  if (formule == Formules.end() || !EnCours.insert(Code).second) return "0";
  TEvaluateur evaluateur;
  evaluateur.SetFormule(formule->second);
  evaluateur.SurErreurConversion = [&](const std::string& Nom) -> double {
    return Operande(StringReplace(StringReplace(Nom, "[", "", rfReplaceAll), "]", "", rfReplaceAll));
  };
  double valeur = 0;
  try {
    valeur = evaluateur.Calculer();
  } catch (...) {
    // Code has to leave the set on failure too, or a later call with the same set would take the
    // field for a cycle and give "0".
    EnCours.erase(Code);
    throw;
  }
  EnCours.erase(Code);
  const std::string texte = Texte(valeur);
  Calcules[Code] = texte;
  return texte;
}

}  // namespace kel
