// The Sycomore and Qonto retrievals (see U_KELQonto.h).
#include "accounting/bank/U_KELQonto.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELNombres.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "ui/TAttente.h"

namespace kel {

// Character positions once the blanks are out: 0-1 country, 2-3 check digits, 4-8 bank, 9-13
// branch, 14-24 account, then the two key digits, which are not returned. That makes the 27 the
// length test asks for, and the test must come before the substr calls, which would throw or cut
// short on less. Characters past the 27th are ignored.
TIdentiteIBAN DecomposerIBAN(const std::string& IBAN) {
  std::string iban;
  for (char c : IBAN)
    if (c != ' ') iban += c;
  iban = UpperCase(iban);
  if (iban.compare(0, 2, "FR") != 0) throw EGestion("L'IBAN doit commencer par \"FR\" pour être un IBAN français.");
  if (iban.size() < 27) throw EGestion("L'IBAN est trop court pour être valide.");
  return {iban.substr(4, 5), iban.substr(9, 5), iban.substr(14, 11)};
}

namespace {

// Reads a member as text whatever its JSON type: a string as it is, null as an empty text, a
// number through dump (12.5 gives "12.5"), so an amount may arrive quoted or bare. A missing
// member makes at() throw, which ConvertirMouvementsQonto turns into EGestion.
std::string Texte(const nlohmann::json& Mouvement, const char* Membre) {
  const nlohmann::json& v = Mouvement.at(Membre);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "";
  return v.dump();
}

// An ISO 8601 date and time brought to universal time, as "dd/mm/yyyy".
std::string DateUniverselle(const std::string& Iso) {
  int a = 0, m = 0, j = 0, h = 0, n = 0, s = 0;
  // The date part is compulsory; the time and the offset are optional. A text without an offset is
  // taken as universal time already.
  if (Iso.size() < 10 || std::sscanf(Iso.c_str(), "%4d-%2d-%2d", &a, &m, &j) != 3)
    throw EGestion(Format("Date \"%s\" incorrecte", Iso));
  TDateTime d = EncodeDate(a, m, j);
  if (Iso.size() >= 16 && (Iso[10] == 'T' || Iso[10] == ' ')) {
    std::sscanf(Iso.c_str() + 11, "%2d:%2d:%2d", &h, &n, &s);
    d += (h * 3600 + n * 60 + s) / 86400.0;
    // Searched from position 16, after "yyyy-mm-ddThh:mm", so the hyphens of the date are not
    // taken for the sign of an offset.
    const size_t z = Iso.find_first_of("Z+-", 16);
    if (z != std::string::npos && Iso[z] != 'Z') {
      int oh = 0, om = 0;
      std::sscanf(Iso.c_str() + z + 1, "%2d:%2d", &oh, &om);
      const double decalage = (oh * 60 + om) / 1440.0;
      // A local time ahead of universal time is moved back: "2024-03-01T00:30:00+02:00" becomes
      // 22:30 the day before and gives "29/02/2024".
      d += Iso[z] == '+' ? -decalage : decalage;
    }
  }
  // The day is a whole number plus a binary fraction, so a time that falls exactly on midnight can
  // land a hair under it. The 1e-9 keeps floor from giving the previous day.
  return FormatDateTime("dd/mm/yyyy", std::floor(d + 1e-9));
}

}  // namespace

void ConvertirMouvementsQonto(const std::string& Json, std::vector<TMouvementQonto>& Table) {
  nlohmann::json racine;
  try {
    racine = nlohmann::json::parse(Json);
  } catch (const std::exception& e) {
    throw EGestion(e.what());
  }
  if (!racine.is_object()) throw EGestion("Les mouvements reçus ne sont pas un objet JSON");
  // Rows are gathered here and reach Table after the last one has been read, so an error half way
  // leaves Table as it was.
  std::vector<TMouvementQonto> lignes;
  try {
    for (const auto& [iban, mouvements] : racine.items()) {
      // Done before the test for movements: a refused IBAN rejects the whole text even when its
      // account has no movement.
      const TIdentiteIBAN id = DecomposerIBAN(iban);
      if (!mouvements.is_array() || mouvements.empty()) continue;
      // The closing balance comes from the last element and the opening one from the first, so
      // both rely on the array being in chronological order.
      const Currency fin = ExtraireMontant(Texte(mouvements.back(), "SoldeRegle"));
      // The balance before the first movement: an outgoing one is added back, an incoming one taken off.
      const Currency premier = ExtraireMontant(Texte(mouvements.front(), "Montant"));
      // Example: a first movement with Sens "1", Montant 20.00 and SoldeRegle 80.00 gives an
      // opening balance of 100.00; with another Sens it gives 60.00.
      const Currency debut = ExtraireMontant(Texte(mouvements.front(), "SoldeRegle")) +
                             (Texte(mouvements.front(), "Sens") == "1" ? premier : -premier);
      for (const nlohmann::json& mv : mouvements) {
        TMouvementQonto l;
        // Numbering goes on from the rows already in Table: with three rows there, the first new
        // one gets 4.
        l.CODE = static_cast<int32_t>(Table.size() + lignes.size()) + 1;
        const Currency montant = ExtraireMontant(Texte(mv, "Montant"));
        (Texte(mv, "Sens") == "1" ? l.DEBIT : l.CREDIT) = montant;
        l.LIBELLE = Texte(mv, "NomBeneficiaire").substr(0, 50);
        l.LIBELLE_CPLT = Texte(mv, "Note").substr(0, 250);
        l.DATE = DateUniverselle(Texte(mv, "DateReglement"));
        l.BQBAN = id.Banque;
        l.BQGUI = id.Guichet;
        l.BQCPT = id.Compte;
        // Both balances belong to the account and are repeated on each of its rows.
        l.SOLDE_DEBUT = debut;
        l.SOLDE_FIN = fin;
        lignes.push_back(std::move(l));
      }
    }
  } catch (const EGestion&) {
    // Kept apart so that the messages of DecomposerIBAN and DateUniverselle pass unchanged; the
    // next handler converts what the JSON library throws.
    throw;
  } catch (const std::exception& e) {
    throw EGestion(e.what());
  }
  Table.insert(Table.end(), lignes.begin(), lignes.end());
}

namespace {

bool ModeAccesEntreprise() { return ConnexionCollaborateur().AccesClientComptaEntWeb(); }

}  // namespace

TRecupQonto::TRecupQonto() {
  // In company-access mode FRecupQonto stays null and the public methods go through
  // TWebServiceQonto instead, testing the mode again at each call.
  if (!ModeAccesEntreprise()) FRecupQonto = CreerDialogueQuibClient<TQonto>(true);
}

// Defined here because the header only declares TQonto, while unique_ptr needs the full type to
// delete it.
TRecupQonto::~TRecupQonto() = default;

bool TRecupQonto::Connecter() {
  // The order matters: the null test guards the two calls, and the dossier code is given once the
  // link is up. Each client operation below goes through this first.
  return FRecupQonto && FRecupQonto->Connecter() && FRecupQonto->DefinirCodeDossier(IdentifiantDossierGED());
}

bool TRecupQonto::DossierQontoActiver() {
  if (ModeAccesEntreprise()) return TWebServiceQonto(URLPlateformeWeb()).DossierQontoActif();
  return Connecter() && FRecupQonto->DossierActif();
}

bool TRecupQonto::MouvementBancairePresent(const std::string& DateDebut, const std::string& DateFin) {
  if (ModeAccesEntreprise()) return TWebServiceQonto(URLPlateformeWeb()).MouvementsBancaireExistant(DateDebut, DateFin);
  return Connecter() && FRecupQonto->MouvementBancaireARecuperer(DateDebut, DateFin);
}

const std::vector<TMouvementQonto>* TRecupQonto::RecupererMouvements(const std::string& DateDeDebut,
                                                                     const std::string& DateDeFin) {
  try {
    std::string json;
    if (ModeAccesEntreprise()) {
      json = TWebServiceQonto(URLPlateformeWeb()).RecupererMouvBancaire(DateDeDebut, DateDeFin);
    } else if (!FRecupQonto) {
      KELLog::Ecrire("TRecupQonto.RecupererMouvements", "L'objet Qonto n'est pas assigné !");
      return nullptr;
    } else if (Connecter()) {
      json = FRecupQonto->RecupererMouvementsBancaire(DateDeDebut, DateDeFin);
    }
    // When Connecter fails, json is still empty; the parser refuses an empty text, so that case
    // also ends in the handler below, with a trace and a null result.
    ConvertirMouvementsQonto(Trim(json), FTransactions);
    // The table belongs to this object, so the pointer is good for as long as the object lives. A
    // later call appends to it and may move the rows: do not keep references to them.
    return &FTransactions;
  } catch (const std::exception& e) {
    KELLog::Ecrire("TRecupQonto.RecupererMouvements", Format("Erreur %s !", e.what()));
    return nullptr;
  }
}

// ---- Sycomore -----------------------------------------------------------------------------------------------

namespace {

struct TParamSycomore {
  // Stays false when the current firm has no CABINET row; the texts are then empty.
  bool Existe = false;
  std::string Url, Abonnement, Utilisateur, MotDePasse, Reception, ReceptionReleve;
};

// Nothing is cached: each caller reads the row again and so sees settings changed in the meantime.
TParamSycomore LireParamSycomore() {
  TParamSycomore p;
  auto q = KELBdd::CreerRequete("DB_C_COMMUN",
                                "SELECT CAB_WS_SYCO_URL, CAB_WS_SYCO_CODE_ABO, CAB_WS_SYCO_CPT_UTIL, CAB_WS_SYCO_MDP_UTIL, "
                                "CAB_ENVOIMAIL_RECEP, CAB_ENVOIMAIL_RECEP_RELEVE FROM CABINET WHERE CAB_CODE = :CAB",
                                false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->Open();
  q->First();
  if (q->Eof()) return p;
  p.Existe = true;
  p.Url = Trim(q->FieldByName("CAB_WS_SYCO_URL").AsString());
  p.Abonnement = Trim(q->FieldByName("CAB_WS_SYCO_CODE_ABO").AsString());
  p.Utilisateur = Trim(q->FieldByName("CAB_WS_SYCO_CPT_UTIL").AsString());
  // Unscrambled in memory for the call only.
  p.MotDePasse = DebrouillerMotDePasseAuto(q->FieldByName("CAB_WS_SYCO_MDP_UTIL").AsString(), CleMotDePasseCollaborateur);
  p.Reception = Trim(q->FieldByName("CAB_ENVOIMAIL_RECEP").AsString());
  p.ReceptionReleve = Trim(q->FieldByName("CAB_ENVOIMAIL_RECEP_RELEVE").AsString());
  return p;
}

}  // namespace

TRecupererAvecSycomore::TRecupererAvecSycomore() = default;
TRecupererAvecSycomore::~TRecupererAvecSycomore() = default;

bool TRecupererAvecSycomore::TesterIdentifiants() {
  const TParamSycomore p = LireParamSycomore();
  // ReceptionReleve takes no part in the test; it is the folder preferred over Reception when
  // filled in.
  return p.Existe && !p.Url.empty() && !p.Abonnement.empty() && !p.Utilisateur.empty() && !p.MotDePasse.empty() &&
         !p.Reception.empty();
}

std::string TRecupererAvecSycomore::RepertoireReception() {
  const TParamSycomore p = LireParamSycomore();
  return p.ReceptionReleve.empty() ? p.Reception : p.ReceptionReleve;
}

void TRecupererAvecSycomore::Executer() {
  TAttente attente("AttenteSycoRel");
  attente.SetTexte("Liaison Sycomore : Récupération des relevés");
  // Set before attente.Executer(), which runs the retrieval behind the wait window.
  attente.SurTraitement = [this](TAttente*) { Recuperer(); };
  attente.Executer();
}

void TRecupererAvecSycomore::Recuperer() {
  FMsgErreur.clear();
  const TParamSycomore p = LireParamSycomore();
  const std::string repertoire = p.ReceptionReleve.empty() ? p.Reception : p.ReceptionReleve;
  std::error_code e;
  // The error_code form does not throw: a folder that cannot be reached counts as missing.
  // FMsgErreur stays empty on this path, as it is filled by the failures of the link alone.
  if (repertoire.empty() || !std::filesystem::is_directory(repertoire, e)) {
    if (AvecDlgInfo)
      AfficherMessage("Liaison Sycomore : Répertoire de réception " + repertoire + " non trouvé !", mtWarning, mbOKSeul);
    return;
  }
  std::unique_ptr<TLiaisonSycomore> lien = CreerDialogueQuibClient<TLiaisonSycomore>(true);
  if (!lien) return;
  // Reads its messages from lien, so it must be called before lien.reset(). The message is kept
  // and traced even with AvecDlgErreur off.
  auto echec = [&]() {
    if (AvecDlgErreur) lien->AfficherErreurAvance("Liaison Sycomore : " + lien->MessageErreur());
    FMsgErreur = "Liaison Sycomore : " + lien->MessageErreurComplet();
    KELLog::Ecrire("TRecupererAvecSycomore.Executer", FMsgErreur);
  };
  if (!lien->Connecter(p.Url, p.Utilisateur, p.MotDePasse)) {
    echec();
  } else {
    const int32_t nombre = lien->RecupererReleve(repertoire, p.Abonnement);
    // A negative count is a failure; zero is a successful call that brought no statement.
    if (nombre < 0) {
      echec();
    } else {
      KELLog::Ecrire("TRecupererAvecSycomore.Executer", Format("Liaison Sycomore : %d relevés récupérés", nombre));
      if (AvecDlgInfo)
        AfficherMessage(nombre > 0 ? Format("Liaison Sycomore : %d relevé(s) récupéré(s) ", nombre)
                                   : std::string("Liaison Sycomore : Aucun relevé récupéré !"),
                        mtInformation, mbOKSeul);
    }
  }
  // The link is released before the end of the dialogue is traced.
  lien.reset();
  KELLog::Ecrire("TRecupererAvecSycomore.Executer", Format("Liaison Sycomore Fin de dialogue avec %s", "Praxova"));
}

}  // namespace kel
