// The EDI-TDFC window's choice of recipients. The kinds are recomputed from the query's rows after each tick,
// so a chosen code the query no longer shows gives no kind.
#include "edi/tdfc/DestinatairesTDFC.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

using tdfc::Litteraux;
using tdfc::Parmi;

// The match is exact, so a type with trailing spaces would give no letter. An unknown type gives
// an empty string, which callers leave out.
std::string LettreTypeDestinataire(const std::string& DestType) {
  static const std::map<std::string, std::string> lettres = {{"DGI", "D"}, {"OGA", "O"}, {"CEC", "C"},
                                                             {"CAC", "M"}, {"BQE", "B"}, {"ENT", "E"}};
  const auto i = lettres.find(DestType);
  return i == lettres.end() ? std::string() : i->second;
}

// Tous lists everything except some types. Otherwise the list is built up from the DGI, the
// dossier's OGA, its banks and the codes already chosen. A cabinet of type "E" gets no OGA from
// its dossier in either mode.
std::string RequeteDestinatairesTDFC(bool Tous, const std::string& TypeCabinet, const std::string& IdOGA,
                                     const std::vector<std::string>& DestinatairesBanques,
                                     const std::set<std::string>& Choisis) {
  const KELValSQL& q = Litteraux();
  std::string condition;
  if (Tous) {
    // In SQL a NULL type does not satisfy NOT IN, so a recipient without a type does not appear.
    condition = "DEST_TYPE NOT IN (" + q.Texte("SIE") + ", " + q.Texte("CANAM") + ", " + q.Texte("GTC") +
                (TypeCabinet == "E" ? ", " + q.Texte("OGA") : std::string()) + ")";
  } else {
    condition = "(DEST_TYPE = " + q.Texte("DGI") + ")";
    if (!IdOGA.empty() && TypeCabinet != "E") condition += " OR (DEST_CODE = " + q.Texte(IdOGA) + ")";
    for (const std::string& c : DestinatairesBanques) condition += " OR (DEST_CODE = " + q.Texte(c) + ")";
    // Chosen codes must stay in the result: RecalculerTypes counts only rows that the grid holds.
    for (const std::string& c : Choisis) condition += " OR (DEST_CODE = " + q.Texte(c) + ")";
  }
  return "SELECT * FROM DESTINATAIRE WHERE " + condition + " ORDER BY DEST_CODE";
}

TDestinataireTDFC LireDestinataireTDFC(TKELQuery& Q) {
  using T = TDestinataireTDFC;
  // Pairing each column with its member lets one loop do the reading and the NULL handling; a new
  // text field needs just one more entry.
  static constexpr std::pair<const char*, std::string T::*> Colonnes[] = {
      {"DEST_CODE", &T::DEST_CODE},         {"DEST_TYPE", &T::DEST_TYPE},
      {"DEST_LIB", &T::DEST_LIB},           {"DEST_NUM_VOIE", &T::DEST_NUM_VOIE},
      {"DEST_NOM_VOIE", &T::DEST_NOM_VOIE}, {"DEST_CPLT", &T::DEST_CPLT},
      {"DEST_VILLE", &T::DEST_VILLE},       {"DEST_CP", &T::DEST_CP},
      {"DEST_SIREN", &T::DEST_SIREN},       {"DEST_NIC", &T::DEST_NIC},
      {"DEST_CODE_BANQUE", &T::DEST_CODE_BANQUE}, {"DEST_SUPPORT_ENVOI", &T::DEST_SUPPORT_ENVOI}};
  TDestinataireTDFC d;
  for (const auto& [colonne, membre] : Colonnes)
    d.*membre = Q.FieldByName(colonne).IsNull() ? std::string() : Q.FieldByName(colonne).AsString();
  // Types are compared exactly with "OGA", "BQE" and the others, so padding has to go first.
  d.DEST_TYPE = Trim(d.DEST_TYPE);
  return d;
}

void TChoixDestinatairesTDFC::RecalculerTypes(const std::vector<TDestinataireTDFC>& Grille) {
  // The set gives each letter once and in alphabetical order: one DGI, one OGA and two CEC give
  // "CDO".
  std::set<std::string> lettres;
  for (const TDestinataireTDFC& d : Grille)
    if (Choisis.count(d.DEST_CODE)) {
      const std::string l = LettreTypeDestinataire(d.DEST_TYPE);
      if (!l.empty()) lettres.insert(l);
    }
  Types.clear();
  for (const std::string& l : lettres) Types += l;
}

// Returns true when the tick was changed. Every refusal comes before Choisis is touched, so the
// state is then as before. Most rules test !choisi, because they restrict adding and must not
// prevent removing.
bool TChoixDestinatairesTDFC::Cocher(const TDestinataireTDFC& Courant, const std::vector<TDestinataireTDFC>& Grille) {
  if (Grille.empty()) return false;
  const bool choisi = Choisis.count(Courant.DEST_CODE) > 0;
  const std::string& type = Courant.DEST_TYPE;
  auto refuser = [](const std::string& Message) {
    AfficherMessage(Message, mtInformation, mbOKSeul);
    return false;
  };
  // This relies on Types being up to date, which is why each accepted tick ends with
  // RecalculerTypes.
  if (!choisi && type == "OGA" && Types.find('O') != std::string::npos)
    return refuser("Vous avez déjà selectionné un destinataire OGA,\rvous ne pouvez en choisir qu'un seul !");
  if ((AttestationOG || CompteRenduMission) && !choisi && !Parmi(type, {"DGI", "CEC"}))
    return refuser("Dans le cadre d'un envoi de l'attestation ou du compte-rendu de mission,\rvous ne pouvez choisir que "
                   "la DGI ou un cabinet comptable comme destinataire !");
  if (ExamenConformite && !choisi && !Parmi(type, {"DGI", "CEC", "OGA"}))
    return refuser("Dans le cadre d'un envoi d'examen de conformité (3030),\rvous ne pouvez choisir que la DGI ou un "
                   "cabinet comptable ou OGA comme destinataire !");
  // Unlike the rules above, this one also refuses to untick a recipient that is not a bank.
  if (EnvoiBanque && type != "BQE")
    return refuser("Dans le cadre d'un envoi vers les banques,\rvous ne pouvez choisir qu'une banque comme destinataire !");
  if (choisi)
    Choisis.erase(Courant.DEST_CODE);
  else
    Choisis.insert(Courant.DEST_CODE);

  // This runs on unticking a bank too. The mode is set here first, and the next block cancels it
  // if no choice remains, so the two blocks must keep this order.
  if (type == "BQE") {
    EnvoiBanque = true;
    FiscaleNormale = true;
    SocieteMembre = SocieteTete = false;
    TypesDeclarationActifs = false;
    for (const TDestinataireTDFC& d : Grille)
      if (d.DEST_TYPE != "BQE") Choisis.erase(d.DEST_CODE);
  }
  // Leaving bank mode puts back the declaration type from the group label: "Société fille"
  // restores SocieteMembre, "Société Mère" restores SocieteTete as well. With another label the
  // declaration types stay disabled.
  if (EnvoiBanque && Choisis.empty()) {
    EnvoiBanque = false;
    if (LibelleGroupe == "Société fille" || LibelleGroupe == "Société Mère") {
      SocieteMembre = true;
      TypesDeclarationActifs = true;
    }
    if (LibelleGroupe == "Société Mère") SocieteTete = true;
  }
  RecalculerTypes(Grille);
  return true;
}

// Choices and saved states are cleared first, whereas Controles is not: saved names are added or
// replaced in it and other entries remain. Types is built from the database because no grid is
// passed here.
void TChoixDestinatairesTDFC::Restaurer(std::vector<std::string>& EtatsSauves, std::map<std::string, std::string>& Controles) {
  Choisis.clear();
  Types.clear();
  EtatsSauves.clear();
  std::set<std::string> lettres;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = " + Litteraux().Texte("FormEDITDFC"));
    std::vector<std::string> lignes;
    for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("IF_INFO").AsString());
    // The rows are copied and the query released before the loop opens other queries.
    q.reset();
    for (const std::string& l : lignes) {
      // The split is at the first '=', so a value may itself contain one. A line without '=' is
      // skipped.
      const size_t egal = l.find('=');
      if (egal == std::string::npos) continue;
      const std::string nom = l.substr(0, egal), valeur = l.substr(egal + 1);
      if (nom == "LISTE_ETAT") {
        EtatsSauves.push_back(valeur);
      } else if (nom == "CODE_DEST") {
        std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
            "DB_C_COMPTA", "SELECT DEST_TYPE FROM DESTINATAIRE WHERE DEST_CODE = " + Litteraux().Texte(valeur));
        // A saved recipient that no longer exists is dropped, and may leave the choice empty.
        if (d->Eof()) continue;
        Choisis.insert(valeur);
        const std::string lettre = LettreTypeDestinataire(d->FieldByName("DEST_TYPE").AsString());
        if (!lettre.empty()) lettres.insert(lettre);
      } else {
        Controles[nom] = valeur;
      }
    }
  }
  // With nothing usable saved, the DGI becomes the default, and its letter is added by hand
  // because no row was read for it.
  if (Choisis.empty()) {
    Choisis.insert("DGI");
    lettres.insert("D");
  }
  for (const std::string& l : lettres) Types += l;
}

}  // namespace kel
